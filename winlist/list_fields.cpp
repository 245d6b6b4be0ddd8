// SPDX-License-Identifier: MIT
#include "winlist/list_fields.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isFieldEnd(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

class FieldScanner {
public:
    explicit FieldScanner(QStringView text) : text_(text) {}

    // Each round skips leading blanks, takes a quoted or a plain field, then consumes exactly one
    // field end. An empty plain field is dropped, but an empty quoted field is kept.
    QList<ListField> allFields()
    {
        QList<ListField> fields;
        while (pos_ < text_.size()) {
            skipBlanks();
            // Taken before the field is read, so a quoted field that spans lines reports the line
            // it starts on.
            const int line = line_;
            if (pos_ < text_.size() && text_[pos_] == u'"')
                fields << quotedField(line);
            else if (QString text = plainField(); !text.isEmpty())
                fields << ListField{text, line};
            skipFieldEnd();
        }
        return fields;
    }

private:
    // Moves one character on, counting the line ends passed: CR LF counts
    // once, at its LF.
    void advance()
    {
        const QChar c = text_[pos_++];
        // A CR counts only when no LF follows it, so CR LF moves the line on once.
        if (c == u'\n' || (c == u'\r' && (pos_ >= text_.size() || text_[pos_] != u'\n')))
            ++line_;
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            advance();
    }

    ListField quotedField(int line)
    {
        // Past the opening quote; the field text starts after it.
        advance();
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u'"')
            advance();
        ListField field{text_.sliced(start, pos_ - start).toString(), line};
        // No closing quote before the end: the rest of the text is the field, and nothing after it
        // is read.
        if (pos_ >= text_.size()) {
            field.unclosedQuote = true;
            return field;
        }
        advance();
        skipBlanks();
        // What follows the closing quote up to the field end, with blanks at both ends trimmed;
        // for example, "ab" x, gives the text ab and afterQuote x.
        field.afterQuote = plainField();
        return field;
    }

    QString plainField()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !isFieldEnd(text_[pos_]))
            advance();
        qsizetype end = pos_;
        // Trailing blanks are trimmed here; leading ones were already skipped before the call.
        while (end > start && isBlank(text_[end - 1]))
            --end;
        return text_.sliced(start, end - start).toString();
    }

    // A comma, CR, LF or CR LF: one field end, consumed whole.
    void skipFieldEnd()
    {
        if (pos_ >= text_.size())
            return;
        // Checked before advancing, so that a CR followed by LF is consumed as a single field end.
        const bool crlf = text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n';
        advance();
        if (crlf)
            advance();
    }

    QStringView text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace

QList<ListField> splitFields(QStringView text)
{
    return FieldScanner(text).allFields();
}
