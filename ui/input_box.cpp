// SPDX-License-Identifier: MIT
#include "ui/input_box.h"

#include "check/key_code.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextFrame>

namespace {

// The characters a key event types, as the box's key press event sees them;
// empty for a key that only moves the caret or edits.
QString typedCharacters(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    default: break;
    }
    const Qt::KeyboardModifiers commands = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (commands == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QString(QChar(event.key() - Qt::Key_A + 1));
    if (commands != Qt::NoModifier)
        return {};
    QString text = event.text();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

// The character a key code stands for: its ASCII character, or the character
// of its code page 932 bytes; empty for a control code or a code that stands
// for no character.
QString characterOfKeyAscii(qint16 KeyAscii)
{
    const quint16 code = quint16(KeyAscii);
    if (code < 0x20 || code == 0x7F)
        return {};
    if (code < 0x80)
        return QString(QChar(code));
    QByteArray bytes;
    if (code > 0xFF)
        bytes += char(code >> 8);
    bytes += char(code & 0xFF);
    QStringDecoder decoder("windows-932");
    const QString character = decoder.decode(bytes);
    return decoder.hasError() ? QString() : character;
}

}  // namespace

InputBox::InputBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    // Only the check changes the text; an undo could bring back text it never set.
    setUndoRedoEnabled(false);
    connect(this, &QTextEdit::textChanged, this, &InputBox::fitText);
}

void InputBox::setKeyPressHandler(KeyPressHandler handler)
{
    keyPressHandler_ = std::move(handler);
}

void InputBox::setPasteHandler(PasteHandler handler)
{
    pasteHandler_ = std::move(handler);
}

void InputBox::setMaxLength(int maxLength)
{
    maxLength_ = maxLength;
}

void InputBox::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitText();
}

void InputBox::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    fitText();
}

// Shrinks the document's font a pixel at a time until the text fits the
// width, and lowers the text by the ascent it lost, so that the digits stand
// on the baseline of the box's own font. The text is measured by itself, and
// the document is touched only when the font or the margin must change: a
// ticket that fits, as nearly all do, costs one measurement.
void InputBox::fitText()
{
    QTextDocument *doc = document();
    const QString text = toPlainText();
    const qreal room = viewport()->width() - 2 * doc->documentMargin();
    QFont fitted = font();
    fitted.setPixelSize(QFontInfo(font()).pixelSize());
    while (QFontMetricsF(fitted).horizontalAdvance(text) > room && fitted.pixelSize() > 1)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    if (doc->defaultFont() != fitted)
        doc->setDefaultFont(fitted);
    const qreal lowered = doc->documentMargin() + QFontMetricsF(font()).ascent() - QFontMetricsF(fitted).ascent();
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    // Changing the frame changes the text, so only when it must.
    if (frame.topMargin() != lowered) {
        frame.setTopMargin(lowered);
        doc->rootFrame()->setFrameFormat(frame);
    }
}

void InputBox::keyPressEvent(QKeyEvent *event)
{
    const QString characters = typedCharacters(*event);
    if (!characters.isEmpty()) {
        event->accept();
        pressCharacters(characters);
        return;
    }
    // Without its text the event can only move the caret or edit, never insert.
    QKeyEvent editing(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                      event->count(), event->device());
    QTextEdit::keyPressEvent(&editing);
    event->setAccepted(editing.isAccepted());
}

void InputBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends; what it produced is typed one character at a time.
    QInputMethodEvent compositionOnly(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&compositionOnly);
    pressCharacters(committed);
}

bool InputBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void InputBox::insertFromMimeData(const QMimeData *source)
{
    if (pasteHandler_)
        pasteHandler_(source->text());
}

void InputBox::pressCharacters(const QString &characters)
{
    for (const char32_t character : characters.toUcs4()) {
        qint16 KeyAscii = keyAsciiOf(character);
        if (keyPressHandler_)
            keyPressHandler_(KeyAscii);
        if (KeyAscii != 0)
            insertCharacter(characterOfKeyAscii(KeyAscii));
    }
}

void InputBox::insertCharacter(const QString &character)
{
    QTextCursor cursor = textCursor();
    const qsizetype length = toPlainText().size() - cursor.selectedText().size() + character.size();
    if (!character.isEmpty() && length <= maxLength_)
        cursor.insertText(character);
}
