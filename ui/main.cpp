// SPDX-License-Identifier: MIT
#include "check/effect_sounds.h"
#include "sound/module1.h"
#include "ui/form1.h"
#include "ui/program_arguments.h"
#include "ui/start_failure.h"
#include "winlist/list_folder.h"
#include "winlist/standard_streams.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const ClosedStandardStreams closed = openClosedStandardStreams();
    if (const std::optional<int> status = answerHelpOrVersion(argc, argv, closed.output))
        return *status;
    QApplication app(argc, argv);
    const std::optional<QByteArray> folder = listFolderArgument(argc, argv);
    if (!folder)
        return 2;
    // The list and the sounds are then found by their plain names.
    if (const std::optional<LoadError> error = enterListFolder(*folder)) {
        showStartFailure(error->message);
        return 1;
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(TOVELIN_APP_ID));
    Module1 effects;
    Form1 form(effects);
    if (!form.Form_Load())
        return 1;
    form.show();
    effects.prepare(effectSoundNames());
    return app.exec();
}
