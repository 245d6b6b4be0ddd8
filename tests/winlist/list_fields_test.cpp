// SPDX-License-Identifier: MIT
#include "winlist/list_fields.h"

#include <QTest>

// ListFieldsTest drives splitFields through two data-driven pairs: one compares only the texts the
// splitter cuts out, the other also checks each field's line number, its unclosed-quote flag and
// any text that stood after its closing quote.
class ListFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
    void fieldsKnowWhereTheyStand_data();
    void fieldsKnowWhereTheyStand();
};

namespace {

// Keeps only each field's text, so the splits rows compare what was cut and ignore where it stood.
QStringList textsOf(const QList<ListField> &fields)
{
    QStringList texts;
    for (const ListField &field : fields)
        texts << field.text;
    return texts;
}

// "LINE:text", with "+unclosed" for a quote that is never closed and
// "+after:text" for what stood after a closing quote.
QStringList placesOf(const QList<ListField> &fields)
{
    QStringList places;
    for (const ListField &field : fields) {
        places << QStringLiteral("%1:%2%3%4").arg(QString::number(field.line), field.text,
                                                  field.unclosedQuote ? QStringLiteral("+unclosed") : QString(),
                                                  field.afterQuote.isEmpty() ? QString() : "+after:" + field.afterQuote);
    }
    return places;
}

}  // namespace

void ListFieldsTest::splits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    // A field ends at a comma or at any line end: CR LF, a lone LF or a lone CR. Blanks at the
    // ends of an unquoted field are trimmed, blanks inside are kept, and empty unquoted fields
    // vanish.
    QTest::newRow("one to a line, CR LF") << QStringLiteral("t\r\na 1\r\nb 2\r\n") << QStringList{"t", "a 1", "b 2"};
    QTest::newRow("several to a line") << QStringLiteral("t\r\na 1,b 2\r\nc 3") << QStringList{"t", "a 1", "b 2", "c 3"};
    QTest::newRow("lone LF and lone CR") << QStringLiteral("t\na 1\rb 2\n") << QStringList{"t", "a 1", "b 2"};
    QTest::newRow("no line end after the last field") << QStringLiteral("t\r\na 1") << QStringList{"t", "a 1"};
    QTest::newRow("blanks at the ends dropped, inside kept")
        << QStringLiteral("  t x \r\n\ta  1\t, b 2 \r\n") << QStringList{"t x", "a  1", "b 2"};
    QTest::newRow("blank lines and empty fields skipped")
        << QStringLiteral("\r\n\r\nt\r\n\r\na 1,\r\n,,b 2\r\n  \r\n") << QStringList{"t", "a 1", "b 2"};
    QTest::newRow("only line ends and commas") << QStringLiteral("\r\n, ,\n\r") << QStringList{};
    // A quote only counts when it opens a field. The field then keeps its commas, blanks and line
    // ends, and text after the closing quote leaves the text. An unclosed quote takes everything
    // to the end of the input, trailing CR LF included. A quoted "" survives as an empty field.
    QTest::newRow("quoted field keeps commas and blanks")
        << QStringLiteral("\"t, x \"\r\n \"a 1,2\" ,b 2") << QStringList{"t, x ", "a 1,2", "b 2"};
    QTest::newRow("quoted empty field is kept") << QStringLiteral("t,\"\",a 1") << QStringList{"t", "", "a 1"};
    QTest::newRow("text after the closing quote dropped")
        << QStringLiteral("t\r\n\"a 1\"xyz,b 2") << QStringList{"t", "a 1", "b 2"};
    QTest::newRow("quote runs over a line end") << QStringLiteral("\"t\r\nu\"\r\na 1") << QStringList{"t\r\nu", "a 1"};
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("t\r\n\"a 1,b 2\r\n") << QStringList{"t", "a 1,b 2\r\n"};
    QTest::newRow("quote inside a field is plain text") << QStringLiteral("t\"x\",a") << QStringList{"t\"x\"", "a"};
}

void ListFieldsTest::splits()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(textsOf(splitFields(text)), fields);
}

void ListFieldsTest::fieldsKnowWhereTheyStand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("places");

    QTest::newRow("one to a line") << QStringLiteral("t\r\na 1\r\nb 2\r\n") << QStringList{"1:t", "2:a 1", "3:b 2"};
    QTest::newRow("blank lines count") << QStringLiteral("\r\nt\r\n\r\n  \r\na 1") << QStringList{"2:t", "5:a 1"};
    QTest::newRow("two on one line") << QStringLiteral("t\r\na 1,b 2\r\nc 3") << QStringList{"1:t", "2:a 1", "2:b 2", "3:c 3"};
    // CR LF is one line end, but each lone LF or lone CR is one line end of its own. So "\n\n" and
    // "\r\r" each step the count by two.
    QTest::newRow("lone LF and lone CR each end a line")
        << QStringLiteral("t\n\na 1\r\rb 2") << QStringList{"1:t", "3:a 1", "5:b 2"};
    QTest::newRow("a quoted field starts on its first line, its line ends count")
        << QStringLiteral("t\r\n\"a\r\n1\"\r\nb 2") << QStringList{"1:t", "2:a\r\n1", "4:b 2"};
    QTest::newRow("unclosed quote") << QStringLiteral("t\r\n\"a 1\r\nb 2\r\n") << QStringList{"1:t", "2:a 1\r\nb 2\r\n+unclosed"};
    QTest::newRow("quote closed at the very end") << QStringLiteral("t\r\n\"a 1\"") << QStringList{"1:t", "2:a 1"};
    // Text after a closing quote is trimmed at both ends before it is kept in afterQuote. Blanks
    // alone leave afterQuote empty, as the next row shows.
    QTest::newRow("text after the closing quote kept aside, blanks at its ends left out")
        << QStringLiteral("t\r\n\"a 1\"  x 7\t,b 2\r\n\"c 3\"7") << QStringList{"1:t", "2:a 1+after:x 7", "2:b 2", "3:c 3+after:7"};
    QTest::newRow("blanks alone after the closing quote") << QStringLiteral("\"t\" \t\r\n\"a 1\" ,b 2")
                                                           << QStringList{"1:t", "2:a 1", "2:b 2"};
}

void ListFieldsTest::fieldsKnowWhereTheyStand()
{
    QFETCH(QString, text);
    QFETCH(QStringList, places);
    QCOMPARE(placesOf(splitFields(text)), places);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(ListFieldsTest)
#include "list_fields_test.moc"
