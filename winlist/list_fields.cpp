#include "winlist/list_fields.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isFieldEnd(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

class FieldScanner {
public:
    explicit FieldScanner(QStringView text) : text_(text) {}

    QStringList allFields()
    {
        QStringList fields;
        while (pos_ < text_.size()) {
            skipBlanks();
            if (pos_ < text_.size() && text_[pos_] == u'"')
                fields << quotedField();
            else if (QString field = plainField(); !field.isEmpty())
                fields << field;
            skipFieldEnd();
        }
        return fields;
    }

private:
    void skipBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
    }

    QString quotedField()
    {
        const qsizetype start = ++pos_;
        while (pos_ < text_.size() && text_[pos_] != u'"')
            ++pos_;
        const QString field = text_.sliced(start, pos_ - start).toString();
        while (pos_ < text_.size() && !isFieldEnd(text_[pos_]))
            ++pos_;
        return field;
    }

    QString plainField()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !isFieldEnd(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && isBlank(text_[end - 1]))
            --end;
        return text_.sliced(start, end - start).toString();
    }

    // A comma, CR, LF or CR LF: one field end, consumed whole.
    void skipFieldEnd()
    {
        if (pos_ >= text_.size())
            return;
        const bool crlf = text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n';
        pos_ += crlf ? 2 : 1;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

}  // namespace

QStringList SplitFields(QStringView text)
{
    return FieldScanner(text).allFields();
}
