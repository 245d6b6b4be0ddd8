#include "sound/module1.h"
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tovelin"));
    Module1 effects;
    Form1 form(effects);
    if (!form.Form_Load())
        return 1;
    form.show();
    effects.prepare();
    return app.exec();
}
