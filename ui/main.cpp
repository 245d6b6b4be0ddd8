// SPDX-License-Identifier: MIT
#include "check/effect_sounds.h"
#include "sound/module1.h"
#include "ui/form1.h"
#include "ui/program_arguments.h"
#include "ui/session_bus.h"
#include "ui/start_failure.h"
#include "winlist/list_folder.h"
#include "winlist/standard_streams.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const ClosedStandardStreams closed = openClosedStandardStreams();
    if (const std::optional<int> status = answerHelpOrVersion(argc, argv, closed.output))
        return *status;
    stayOffAbsentSessionBus();
    QApplication app(argc, argv);
    const std::optional<QByteArray> folder = listFolderArgument(argc, argv);
    if (!folder)
        return 2;
    // The list and the sounds are then found by their plain names.
    if (const std::optional<LoadError> error = enterListFolder(*folder)) {
        showStartFailure(error->message);
        return 1;
    }
    // The sounds are read and the sound server reached beside the building
    // of the window, so that they are ready before anyone can type.
    Module1 effects(effectSoundNames());
    QGuiApplication::setDesktopFileName(QStringLiteral(TOVELIN_APP_ID));
    Form1 form(effects);
    if (!form.Form_Load())
        return 1;
    form.show();
    return app.exec();
}
