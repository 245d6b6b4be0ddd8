// SPDX-License-Identifier: MIT
#include "cli/recording_view.h"

namespace {

QJsonObject textCall(const char *op, const QString &text)
{
    // op is a fixed ASCII name, so reading it as Latin-1 gives it unchanged.
    return {{QStringLiteral("op"), QString::fromLatin1(op)}, {QStringLiteral("text"), text}};
}

}  // namespace

// Each setter appends one object, so calls_ keeps the exact order in which the check drove the
// window.
void RecordingView::SetLabel5(const QString &text) { calls_ << textCall("SetLabel5", text); }
void RecordingView::SetText2(const QString &text) { calls_ << textCall("SetText2", text); }
void RecordingView::SetText1(const QString &text) { calls_ << textCall("SetText1", text); }
void RecordingView::SetLabel4(const QString &text) { calls_ << textCall("SetLabel4", text); }
void RecordingView::SetPrompt(const QString &text) { calls_ << textCall("SetPrompt", text); }

void RecordingView::SoundBeep()
{
    // A beep carries no arguments, so brief() shows it as "SoundBeep()".
    calls_ << QJsonObject{{QStringLiteral("op"), QStringLiteral("SoundBeep")}};
}

void RecordingView::ShowPrizeDialog(const QString &prizeName)
{
    calls_ << QJsonObject{{QStringLiteral("op"), QStringLiteral("ShowPrizeDialog")},
                          {QStringLiteral("name"), prizeName}};
}

void RecordingView::ShowMessageBox(const QString &text, int icon, const QString &title)
{
    // The icon is stored as a JSON number; brief() turns it back into an integer for display.
    calls_ << QJsonObject{{QStringLiteral("op"), QStringLiteral("ShowMessageBox")},
                          {QStringLiteral("text"), text},
                          {QStringLiteral("icon"), icon},
                          {QStringLiteral("title"), title}};
}

void RecordingView::PlayEffect(const QString &SoundName)
{
    calls_ << QJsonObject{{QStringLiteral("op"), QStringLiteral("PlayEffect")},
                          {QStringLiteral("name"), SoundName}};
}

QStringList RecordingView::brief() const
{
    QStringList lines;
    for (const QJsonObject &call : calls_) {
        QStringList args;
        // The keys are read in this fixed order, not the object's own order, and missing keys are
        // skipped, which gives "ShowMessageBox(text|48|title)".
        for (const char *key : {"text", "name", "icon", "title"}) {
            const QJsonValue value = call.value(QLatin1StringView(key));
            // Only string and number values become arguments; a key holding anything else adds
            // nothing.
            if (value.isString())
                args << value.toString();
            else if (value.isDouble())
                args << QString::number(value.toInt());
        }
        // Each call becomes its op name followed by its arguments joined with '|' and enclosed in
        // parentheses.
        lines << call.value(QStringLiteral("op")).toString() + u'(' + args.join(u'|') + u')';
    }
    return lines;
}
