/*
 * Checks SplitFields with a table of cases: each row of splits_data gives raw list text and the
 * fields expected from it, and splits compares SplitFields's result with them. The rows cover CR
 * LF, lone LF and lone CR line ends, commas, trimming, skipping of blanks and quoting.
 */
#include "winlist/list_fields.h"

#include <QTest>

class ListFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
};

void ListFieldsTest::splits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("one to a line, CR LF") << QStringLiteral("t\r\na 1\r\nb 2\r\n") << QStringList{"t", "a 1", "b 2"};
    QTest::newRow("several to a line") << QStringLiteral("t\r\na 1,b 2\r\nc 3") << QStringList{"t", "a 1", "b 2", "c 3"};
    QTest::newRow("lone LF and lone CR") << QStringLiteral("t\na 1\rb 2\n") << QStringList{"t", "a 1", "b 2"};
    QTest::newRow("no line end after the last field") << QStringLiteral("t\r\na 1") << QStringList{"t", "a 1"};
    QTest::newRow("blanks at the ends dropped, inside kept")
        << QStringLiteral("  t x \r\n\ta  1\t, b 2 \r\n") << QStringList{"t x", "a  1", "b 2"};
    QTest::newRow("blank lines and empty fields skipped")
        << QStringLiteral("\r\n\r\nt\r\n\r\na 1,\r\n,,b 2\r\n  \r\n") << QStringList{"t", "a 1", "b 2"};
    // A text holding only separators and blanks gives an empty list, not one empty field.
    QTest::newRow("only line ends and commas") << QStringLiteral("\r\n, ,\n\r") << QStringList{};
    QTest::newRow("quoted field keeps commas and blanks")
        << QStringLiteral("\"t, x \"\r\n \"a 1,2\" ,b 2") << QStringList{"t, x ", "a 1,2", "b 2"};
    // Only a quoted empty field is kept; unquoted empty fields are skipped, as in the row above.
    QTest::newRow("quoted empty field is kept") << QStringLiteral("t,\"\",a 1") << QStringList{"t", "", "a 1"};
    QTest::newRow("text after the closing quote dropped")
        << QStringLiteral("t\r\n\"a 1\"xyz,b 2") << QStringList{"t", "a 1", "b 2"};
    // Inside quotes a line end stays in the field, so the quoted text spans two lines yet yields
    // one field.
    QTest::newRow("quote runs over a line end") << QStringLiteral("\"t\r\nu\"\r\na 1") << QStringList{"t\r\nu", "a 1"};
    // With no closing quote, the rest of the text, commas and final CR LF included, becomes one
    // field.
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("t\r\n\"a 1,b 2\r\n") << QStringList{"t", "a 1,b 2\r\n"};
    // A quote opens a quoted field only at its start, after any leading blanks as in the
    // quoted-field row; elsewhere it is kept as text.
    QTest::newRow("quote inside a field is plain text") << QStringLiteral("t\"x\",a") << QStringList{"t\"x\"", "a"};
}

void ListFieldsTest::splits()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitFields(text), fields);
}

QTEST_APPLESS_MAIN(ListFieldsTest)
#include "list_fields_test.moc"
