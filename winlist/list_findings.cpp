// SPDX-License-Identifier: MIT
#include "winlist/list_findings.h"

#include "check/ascii_digits.h"
#include "check/effect_sounds.h"
#include "check/escaped_text.h"
#include "winlist/entry_rewrite.h"
#include "winlist/meant_entries.h"
#include "winlist/shown_field.h"
#include "winlist/told_tickets.h"

#include <algorithm>
#include <vector>

namespace {

using Code = ListFinding::Code;

constexpr qsizetype ShownWarnings = 10;
// Tickets told, or missed, that a finding names at the most.
constexpr qsizetype ShownTickets = 3;

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == IdeographicSpace; }

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// The character that starts at `i`, a surrogate pair taken whole.
char32_t characterAt(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

QString codePoint(char32_t c)
{
    return QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

QString quoted(const QString &text)
{
    return QStringLiteral("「%1」").arg(shownField(text));
}

// A character named so that it can be seen in a message.
QString named(char32_t c)
{
    if (c == u' ')
        return QStringLiteral("半角スペース");
    if (c == IdeographicSpace.unicode())
        return QStringLiteral("全角スペース");
    if (c == u'\t')
        return QStringLiteral("タブ");
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("改行");
    if (QChar::category(c) == QChar::Other_Control)
        return QStringLiteral("制御文字（%1）").arg(codePoint(c));
    if (isInvisibleCharacter(c))
        return QStringLiteral("見えない文字（%1）").arg(codePoint(c));
    if (c == QChar::ReplacementCharacter)
        return QStringLiteral("読めない文字");
    return QStringLiteral("文字「%1」").arg(QStringView(QChar::fromUcs4(c)));
}

// What an invisible character does, for a user who cannot see it.
QString invisibleKind(char32_t c)
{
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C)
        return QStringLiteral("文字の並ぶ向きを変える制御文字");
    if ((c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF)
        return QStringLiteral("幅のない文字");
    if (QChar::category(c) == QChar::Other_Control)
        return QStringLiteral("制御文字");
    if (QChar::category(c) == QChar::Other_Format)
        return QStringLiteral("書式の文字");
    return QStringLiteral("改行の文字");
}

// The invisible characters of a text, each once, in the order they first
// stand; empty when it has none. A tab shows as a gap, as a space does.
QList<char32_t> invisibleCharacters(QStringView text)
{
    QList<char32_t> found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = characterAt(text, i);
        if (isInvisibleCharacter(c) && c != u'\t' && !found.contains(c))
            found << c;
        i += c > 0xFFFF ? 1 : 0;
    }
    return found;
}

// The line of the file that the character at `i` of a field stands on.
int lineOf(const ListField &field, qsizetype i)
{
    int line = field.line;
    for (qsizetype j = 0; j < i; ++j) {
        const bool crBeforeLf = field.text[j] == u'\r' && j + 1 < field.text.size() && field.text[j + 1] == u'\n';
        if (isLineEnd(field.text[j]) && !crBeforeLf)
            ++line;
    }
    return line;
}

// The kanji numeral class for a class written with a digit before 等
// (1等 or １等 for 一等); empty for any other class.
QString kanjiClass(QStringView prizeClass)
{
    static const QString numerals = QStringLiteral("一二三四五六七");
    if (prizeClass.size() != 2 || prizeClass[1] != u'等')
        return {};
    const QChar digit = isFullWidthDigit(prizeClass[0]) ? halfWidthDigit(prizeClass[0]) : prizeClass[0];
    const int value = isAsciiDigit(digit) ? digit.unicode() - u'0' : 0;
    return value >= 1 && value <= numerals.size() ? numerals[value - 1] + QStringLiteral("等") : QString();
}

// An entry as written, as the check will read it, and as the writer meant it.
struct Entry {
    explicit Entry(const ListField &written)
        : field(written),
          mended(withHalfWidthForms(written.text)),
          stored(storedEntry(written.text)),
          space(stored.indexOf(u' ')),
          digits(space >= 0 ? stored.mid(space + 1) : QString()),
          announced(announcedDigits(stored))
    {
    }

    QString prizeClass() const { return stored.left(2); }
    QString prizeName() const { return stored.left(space); }
    bool hasKnownClass() const { return isPrizeClass(prizeClass()); }
    bool looksLikeEntry() const { return hasKnownClass() && isAllAsciiDigits(digits); }

    // Whether the check tells what the writer meant: one entry, its name, for
    // the tickets that end in its digits. Blanks between name and digits do
    // not matter, as long as a space stands right before the digits.
    bool toldAsMeant() const
    {
        if (!announced)
            return false;
        const QList<MeantEntry> &meant = meantEntries();
        return meant.size() == 1 && meant.first().name == prizeName() && meant.first().digits() == *announced;
    }

    // The first 組 stands in the prize name, so the loader drops it there and
    // keeps the last six characters: the name loses its end and the space.
    bool hasGroupMarkInName() const
    {
        const qsizetype mark = groupMarkPosition(mended) - 1;
        const qsizetype nameEnd = mended.indexOf(u' ');
        return mark >= 1 && (nameEnd < 0 ? !isAsciiDigit(mended[mark - 1]) : mark < nameEnd);
    }

    // The digits written directly before a 組 that the loader drops.
    QString group() const
    {
        const qsizetype mark = groupMarkPosition(mended) - 1;
        if (mark < 1)
            return {};
        qsizetype start = mark;
        while (start > 0 && isAsciiDigit(mended[start - 1]))
            --start;
        return mended.sliced(start, mark - start);
    }

    // False when the loader's rewrite keeps other characters than the six
    // digits after 組: a number cut short, or more written after it.
    bool hasSixDigitsAfterGroupMark() const
    {
        const qsizetype mark = groupMarkPosition(mended);
        if (mark < 2)
            return true;
        QStringView after = QStringView(mended).sliced(mark);
        while (!after.isEmpty() && isSpace(after.front()))
            after = after.sliced(1);
        return after.size() == TicketNumberDigits && isAllAsciiDigits(after);
    }

    const ListField &field;
    QString mended;
    QString stored;
    qsizetype space;
    QString digits;
    std::optional<QString> announced;

    // Read once asked for: most entries never need it.
    const QList<MeantEntry> &meantEntries() const
    {
        if (!meant)
            meant = ::meantEntries(field.text);
        return *meant;
    }

private:
    mutable std::optional<QList<MeantEntry>> meant;
};

// Who the check tells an entry's prize, and which meant entries it misses,
// each with the first ticket that shows it.
struct Outcome {
    QStringList told;
    QList<std::pair<MeantEntry, ExampleTicket>> missed;

    QStringList missedTickets() const
    {
        QStringList tickets;
        for (const auto &[meant, ticket] : missed)
            tickets << ticket.written();
        return tickets;
    }
};

// The tickets that win a meant entry, as a message names them: by the last
// digits, the number alone, or the whole ticket.
QString ticketsOf(const MeantEntry &meant)
{
    if (!meant.group.isEmpty())
        return meant.group + GroupMark + meant.number;
    if (meant.number.size() < TicketNumberDigits)
        return QStringLiteral("%1 で終わる券").arg(meant.number);
    return QStringLiteral("%1 の券").arg(meant.number);
}

// What the check does with an entry, in words: who it tells the prize, and
// which tickets the text means to win but are not told.
QString outcomeText(const Entry &entry, const Outcome &outcome)
{
    QStringList missed;
    for (const auto &[meant, ticket] : outcome.missed)
        missed << QStringLiteral("%1は%2と").arg(ticketsOf(meant), quoted(meant.name));
    const QString told = QStringLiteral("%1 などが%2と知らされ").arg(outcome.told.join(u'、'), quoted(entry.prizeName()));
    if (!outcome.told.isEmpty() && !missed.isEmpty())
        return told + QStringLiteral("、%1知らされません。").arg(missed.join(u'、'));
    if (!outcome.told.isEmpty())
        return told + QStringLiteral("ます。");
    if (!missed.isEmpty())
        return QStringLiteral("当たっても知らされません（%1知らされるはずです）。").arg(missed.join(u'、'));
    return QStringLiteral("当たっても知らされません。");
}

// The fix as advice: the fixed entries to write, one a line.
QString fixText(const QStringList &fix)
{
    QStringList quotedFix;
    for (const QString &entry : fix)
        quotedFix << quoted(entry);
    if (fix.size() == 1)
        return QStringLiteral("%1と書いて下さい。").arg(quotedFix.first());
    return QStringLiteral("%1と、1行に1つずつ書いて下さい。").arg(quotedFix.join(QString()));
}

// The name a fixed entry is written with: 組違 for a name that speaks of
// it (1等組違い賞), 前後 for one that speaks of 前後 after another class
// (一等前後賞), the kanji class for a digit class (1等), else the name as
// written; nothing for a name that keeps a 組 or a blank.
QString fixedName(const QString &name)
{
    if (name.contains(KumichigaiClass))
        return KumichigaiClass.toString();
    if (name.contains(GroupMark) || std::any_of(name.begin(), name.end(), isSpace))
        return {};
    if (name.indexOf(ZengoClass) > 0)
        return ZengoClass.toString();
    if (const QString kanji = kanjiClass(name); !kanji.isEmpty())
        return kanji;
    return name;
}

QString unclosedQuoteMessage(const ListField &field)
{
    return QStringLiteral("%1の「\"」が閉じていないため、ファイルの終わりまでが1つの項目として読まれ、"
                          "これより後の当せん番号は照合されません。閉じる「\"」を書き足すか、「\"」を消して下さい。")
        .arg(quoted(QStringLiteral("\"") + field.text));
}

// The message of a warning about who is told: the field, why the check
// reads it otherwise, what it is checked as, what happens, and the fix or
// what to do.
QString toldMessage(const Entry &entry, const QString &why, const Outcome &outcome, const QString &advice)
{
    return QStringLiteral("%1は%2ため、%3として照合され、%4%5")
        .arg(quoted(entry.field.text), why, quoted(entry.stored), outcomeText(entry, outcome), advice);
}

QString groupInNameAdvice(const Entry &entry)
{
    return QStringLiteral("賞の名前に「組」を書かず、%1の形で書いて下さい。")
        .arg(entry.prizeName().contains(KumichigaiClass) ? QStringLiteral("「組違 123456」")
                                                         : QStringLiteral("「一等 45組123456」"));
}

QString noSpaceAdvice()
{
    return QStringLiteral("「七等 6」のように、賞の名前のあとに半角スペースを1つ入れて下さい。");
}

QString groupNumberAdvice()
{
    return QStringLiteral("「組」のあとに6桁の番号を書き、当せん番号どうしは半角のカンマか改行で区切って下さい。");
}

// What to do about a character that cannot be read. In a UTF-16 list it is
// a surrogate without its partner, which says where the text is broken.
QString unreadableHint(const Entry &entry, const ListDecoding &decoding)
{
    if (decoding.encoding != ListDecoding::Encoding::Utf16)
        return QStringLiteral("ファイルを Shift_JIS か UTF-8 で保存し直して下さい。");
    const int line = lineOf(entry.field, entry.field.text.indexOf(QChar::ReplacementCharacter));
    if (!decoding.unpairedSurrogateLines.contains(line))
        return QStringLiteral("「\uFFFD」を正しい数字に書き直して下さい。");
    return QStringLiteral("UTF-16 のファイルの%1行目に、対になっていないサロゲート（2つで1文字を表す UTF-16 の"
                          "符号の片方だけ）があり、読めない文字になっています。その行の文字を書き直して下さい。")
        .arg(line);
}

QString notDigitsHint(const Entry &entry, char32_t c, const ListDecoding &decoding)
{
    if (c == GroupMark.unicode() && entry.prizeClass() == KumichigaiClass) {
        const QString number = entry.digits.right(TicketNumberDigits);
        const QString example = number.size() == TicketNumberDigits && isAllAsciiDigits(number) ? number : QStringLiteral("123456");
        return QStringLiteral("組違は組を書かずに6桁の番号だけを書いて下さい（例: 組違 %1）。").arg(example);
    }
    if (c <= 0xFFFF && isHyphen(QChar(char16_t(c))))
        return QStringLiteral("組は「-」ではなく「組」で書いて下さい（例: 一等 45組123456）。");
    if (c <= 0xFFFF && isSpace(QChar(char16_t(c))))
        return QStringLiteral("番号の前や中の余分な空白を消して下さい。");
    if (c == QChar::ReplacementCharacter)
        return unreadableHint(entry, decoding);
    return QStringLiteral("番号は数字だけで書いて下さい。");
}

// Why the check reads the digits otherwise, and what to do about it.
std::pair<QString, QString> notDigitsReason(const Entry &entry, const ListDecoding &decoding)
{
    if (entry.digits.isEmpty()) {
        return {QStringLiteral("番号がない"),
                QStringLiteral("賞の名前と半角スペースに続けて番号を書いて下さい。")};
    }
    const qsizetype at = std::find_if_not(entry.digits.begin(), entry.digits.end(), isAsciiDigit) - entry.digits.begin();
    const char32_t c = characterAt(entry.digits, at);
    return {QStringLiteral("番号に数字でない%1がある").arg(named(c)), notDigitsHint(entry, c, decoding)};
}

QString mixedEncodingMessage(const ListField &field, int line)
{
    return QStringLiteral("plovane.dat は UTF-16 の印（バイト順マーク）で始まっていますが、%1行目から先は UTF-16 の"
                          "文字になっていないため（Shift_JIS か UTF-8 で書いたものが混ざっています）、%2のような"
                          "読めない文字として読まれ、照合されません。ファイル全体を1つの文字コード"
                          "（Shift_JIS、UTF-8、UTF-16 のどれか）で保存し直して下さい。")
        .arg(QString::number(line), quoted(field.text));
}

QString afterQuoteMessage(const ListField &field)
{
    return QStringLiteral("%1の閉じる「\"」のあとの%2は読み飛ばされ、%3だけが読まれます。"
                          "%2も入れるなら「\"」の中に書き、別の当せん番号ならカンマか改行で区切って下さい。")
        .arg(quoted(QStringLiteral("\"%1\"%2").arg(field.text, field.afterQuote)), quoted(field.afterQuote),
             quoted(field.text));
}

// The invisible characters of a text by code point and what they are:
// "U+202E（文字の並ぶ向きを変える制御文字）", the first three, then how many more.
QString invisibleCharactersNamed(QStringView text)
{
    constexpr qsizetype Named = 3;
    const QList<char32_t> found = invisibleCharacters(text);
    QStringList names;
    for (qsizetype i = 0; i < found.size() && i < Named; ++i)
        names << QStringLiteral("%1（%2）").arg(codePoint(found[i]), invisibleKind(found[i]));
    if (found.size() > Named)
        names << QStringLiteral("ほか%1種類").arg(found.size() - Named);
    return names.join(u'、');
}

QString invisibleTitleMessage(const ListField &title)
{
    return QStringLiteral("題名%1に見えない文字 %2 があります。画面には%1のように、その文字を記号か番号で表示します。"
                          "見えない文字を消して下さい。")
        .arg(quoted(title.text), invisibleCharactersNamed(title.text));
}

QString invisibleEntryMessage(const Entry &entry)
{
    return QStringLiteral("%1に見えない文字 %2 があります。一覧には%1のように、その文字を記号か番号で表示し、"
                          "%3として照合します（当たると%4と知らされます）。見えない文字を消して下さい。")
        .arg(quoted(entry.field.text), invisibleCharactersNamed(entry.field.text), quoted(entry.stored),
             quoted(entry.prizeName()));
}

QString titleEntryMessage(const ListField &title)
{
    return QStringLiteral("最初の項目%1は当せん番号の形ですが、最初の項目は題名として表示されるだけで照合されません。"
                          "1行目に題名（例: 第987回 全国自治宝くじ 当せん番号）を書き足して下さい。")
        .arg(quoted(title.text));
}

QString noEntriesMessage(const ListField &title)
{
    return QStringLiteral("題名%1のほかに当せん番号がないため、どの券もはずれになります。"
                          "題名の次の行から、当せん番号を1行に1つずつ書いて下さい。")
        .arg(quoted(title.text));
}

QString duplicateMessage(const Entry &entry, const Entry &earlier, const Outcome &outcome)
{
    return QStringLiteral("%1は%2行目の%3と同じ当せん番号のため、%4 などに%5が2度知らされます。どちらかを消して下さい。")
        .arg(quoted(entry.field.text), QString::number(earlier.field.line), quoted(earlier.field.text),
             outcome.told.join(u'、'), quoted(entry.prizeName()));
}

QString fullWidthMessage(const Entry &entry)
{
    const QString &written = entry.field.text;
    bool space = false;
    bool digits = false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        space = space || (written[i] == IdeographicSpace && entry.mended[i] == u' ');
        digits = digits || (isFullWidthDigit(written[i]) && isAsciiDigit(entry.mended[i]));
    }
    const QString forms = space && digits ? QStringLiteral("全角スペースと全角の数字")
                          : space         ? QStringLiteral("全角スペース")
                                          : QStringLiteral("全角の数字");
    return QStringLiteral("%1の%2を半角として読みました（%3として照合します）。")
        .arg(quoted(written), forms, quoted(entry.mended));
}

QString unknownClassMessage(const Entry &entry)
{
    QString message = QStringLiteral("%1の最初の2文字%2は賞の種類（一等〜七等、前後、組違）のどれでもないため、"
                                     "当たると「atari.wav」が鳴ります。")
                          .arg(quoted(entry.field.text), quoted(entry.prizeClass()));
    if (const QString kanji = kanjiClass(entry.prizeClass()); !kanji.isEmpty())
        message += QStringLiteral("「%1」と書くと%1の音が鳴ります。").arg(kanji);
    return message;
}

QString twoClassesMessage(const Entry &entry, const QStringList &fix)
{
    const QString sound = prizeSoundName(entry.prizeClass());
    QString message = QStringLiteral("%1は前後賞の名前ですが、最初の2文字%2で音が決まるため、当たると「%3」が鳴ります"
                                     "（前後賞の音は「zengo.wav」です）。")
                          .arg(quoted(entry.field.text), quoted(entry.prizeClass()), sound);
    if (!fix.isEmpty())
        message += QStringLiteral("%1と書くと「zengo.wav」が鳴ります。").arg(quoted(fix.first()));
    return message;
}

QString shortGroupMessage(const Entry &entry)
{
    const QString group = entry.group();
    const QString number = entry.digits.right(TicketNumberDigits);
    return QStringLiteral("%1の組は2桁ですが、この一覧には3桁の組もあります。券は右から入力するため、"
                          "組の下2桁が同じ券（例: 1%2組%3）も%4と知らされます。"
                          "知らされたら、券の組と一覧の組を見比べて下さい。")
        .arg(quoted(entry.field.text), group, number, shownField(entry.prizeName()));
}

class SlipFinder {
public:
    // Without `suggestingFixes` no fix is tried: that is how a fix is tried.
    SlipFinder(const QList<ListField> &fields, const ListDecoding &decoding, bool suggestingFixes = true)
        : fields_(fields),
          decoding_(decoding),
          suggestingFixes_(suggestingFixes),
          check_(checkOfEntries(fields.mid(1)))
    {
        for (qsizetype i = 1; i < fields.size(); ++i)
            entries_.emplace_back(fields[i]);
        hasLongGroup_ = std::any_of(entries_.begin(), entries_.end(),
                                    [](const Entry &entry) { return entry.group().size() >= 3; });
        // The field the bytes that are no UTF-16 text begin in.
        if (decoding.mixedEncodingLine > 0) {
            const auto after = std::find_if(fields.begin(), fields.end(), [&](const ListField &field) {
                return field.line > decoding.mixedEncodingLine;
            });
            mixedField_ = after - fields.begin() - 1;
        }
    }

    QList<ListFinding> findings()
    {
        if (fields_.isEmpty())
            return {};
        addTitleWarning(fields_.first());
        return entryFindings(0, entries_.size());
    }

    // The findings of `count` entries from entry `first` (0 for the field
    // after the title) on.
    QList<ListFinding> entryFindings(std::size_t first, std::size_t count)
    {
        for (std::size_t i = first; i < first + count && i < entries_.size(); ++i) {
            addEntryWarning(i);
            // Nothing more is to be said of bytes that were never text.
            if (qsizetype(i) + 1 != mixedField_)
                addEntryNotes(i);
        }
        return findings_;
    }

private:
    void add(const ListField &field, Code code, const QString &message)
    {
        findings_.append({code, field.line, field.text, message, std::nullopt, false, {}, {}});
    }

    void add(const Entry &entry, Code code, const QString &message)
    {
        add(entry.field, code, message);
        findings_.last().checkedAs = entry.stored;
    }

    void add(const Entry &entry, Code code, const QString &message, const Outcome &outcome)
    {
        add(entry, code, message);
        findings_.last().aboutTickets = true;
        findings_.last().told = outcome.told;
        findings_.last().missed = outcome.missedTickets();
    }

    // The warnings that concern how a field was read, whatever it holds.
    std::optional<std::pair<Code, QString>> readingWarning(qsizetype index) const
    {
        const ListField &field = fields_[index];
        if (index == mixedField_)
            return std::pair{Code::MixedEncoding, mixedEncodingMessage(field, decoding_.mixedEncodingLine)};
        if (field.unclosedQuote)
            return std::pair{Code::UnclosedQuote, unclosedQuoteMessage(field)};
        if (!field.afterQuote.isEmpty())
            return std::pair{Code::AfterQuote, afterQuoteMessage(field)};
        return std::nullopt;
    }

    void addTitleWarning(const ListField &title)
    {
        if (const auto warning = readingWarning(0))
            add(title, warning->first, warning->second);
        else if (Entry(title).looksLikeEntry())
            addTitleEntry(title);
        else if (entries_.empty())
            add(title, Code::NoEntries, noEntriesMessage(title));
        else if (!invisibleCharacters(title.text).isEmpty())
            add(title, Code::InvisibleCharacter, invisibleTitleMessage(title));
    }

    // The tickets the title means to win are not told by it.
    void addTitleEntry(const ListField &title)
    {
        add(title, Code::TitleEntry, titleEntryMessage(title));
        findings_.last().aboutTickets = true;
        findings_.last().missed = outcomeOf(Entry(title)).missedTickets();
    }

    void addEntryWarning(std::size_t index)
    {
        const Entry &entry = entries_[index];
        if (const auto warning = readingWarning(qsizetype(index) + 1)) {
            add(entry, warning->first, warning->second);
            return;
        }
        if (entry.hasGroupMarkInName()) {
            addToldWarning(index, Code::GroupInName, QStringLiteral("賞の名前に「組」がある"), groupInNameAdvice(entry));
        } else if (!entry.toldAsMeant()) {
            if (entry.space < 0)
                addToldWarning(index, Code::NoSpace, QStringLiteral("賞の名前と番号の間に半角スペースがない"), noSpaceAdvice());
            else if (!entry.hasSixDigitsAfterGroupMark())
                addToldWarning(index, Code::GroupNumber, QStringLiteral("「組」のあとが6桁の数字でない"), groupNumberAdvice());
            else {
                const auto [why, advice] = notDigitsReason(entry, decoding_);
                addToldWarning(index, Code::NotDigits, why, advice);
            }
        } else if (const Entry *earlier = sameEntryToldTwice(index)) {
            const Outcome outcome = outcomeOf(entry);
            add(entry, Code::Duplicate, duplicateMessage(entry, *earlier, outcome), outcome);
        } else if (!invisibleCharacters(entry.field.text).isEmpty()) {
            add(entry, Code::InvisibleCharacter, invisibleEntryMessage(entry), outcomeOf(entry));
        }
    }

    // A warning about an entry the check tells otherwise than meant, with
    // the fix when one is found, else `advice`.
    void addToldWarning(std::size_t index, Code code, const QString &why, const QString &advice)
    {
        const Entry &entry = entries_[index];
        const QStringList fix = fixFor(index);
        const Outcome outcome = outcomeOf(entry);
        add(entry, code, toldMessage(entry, why, outcome, fix.isEmpty() ? advice : fixText(fix)), outcome);
    }

    void addEntryNotes(std::size_t index)
    {
        const Entry &entry = entries_[index];
        const bool twoClasses = namesTwoClasses(entry);
        if (entry.mended != entry.field.text)
            add(entry, Code::FullWidth, fullWidthMessage(entry));
        // What plays is worth a word only for an entry that is told.
        if (!entry.hasKnownClass() && !twoClasses && entry.announced)
            add(entry, Code::UnknownClass, unknownClassMessage(entry));
        if (twoClasses)
            add(entry, Code::TwoClasses, twoClassesMessage(entry, fixFor(index)), outcomeOf(entry));
        if (hasLongGroup_ && entry.group().size() == 2 && isWellFormed(entry))
            add(entry, Code::ShortGroup, shortGroupMessage(entry), outcomeOf(entry));
    }

    // A 前後 prize whose name starts with another class, or none, so that
    // another sound plays; one that keeps its 組 is warned of already.
    static bool namesTwoClasses(const Entry &entry)
    {
        const QString name = entry.prizeName();
        return entry.toldAsMeant() && name.indexOf(ZengoClass) > 0 && !name.contains(GroupMark);
    }

    // Digits alone after the space, six of them after 組.
    static bool isWellFormed(const Entry &entry)
    {
        return isAllAsciiDigits(entry.digits) && entry.hasSixDigitsAfterGroupMark();
    }

    // Who the check tells the entry's prize, and which of the entries the
    // text means it does not tell.
    Outcome outcomeOf(const Entry &entry) const
    {
        Outcome outcome;
        if (entry.announced) {
            for (const ExampleTicket &ticket : ticketsEndingIn(*entry.announced)) {
                if (prizesTold(check_, ticket).contains(entry.prizeName()))
                    outcome.told << ticket.written();
            }
        }
        for (const MeantEntry &meant : entry.meantEntries()) {
            const QList<ExampleTicket> tickets = ticketsEndingIn(meant.digits());
            if (!tickets.isEmpty() && !prizesTold(check_, tickets.first()).contains(meant.name))
                outcome.missed.append({meant, tickets.first()});
            if (outcome.missed.size() == ShownTickets)
                break;
        }
        return outcome;
    }

    // The entries the text means, written as the check reads them, when the
    // list with them in place of the field has no finding on them and tells
    // each to the tickets it is meant for; else nothing.
    QStringList fixFor(std::size_t index) const
    {
        const Entry &entry = entries_[index];
        if (!suggestingFixes_ || entry.meantEntries().isEmpty())
            return {};
        QList<MeantEntry> fixed;
        for (const MeantEntry &meant : entry.meantEntries()) {
            const QString name = fixedName(meant.name);
            if (name.isEmpty())
                return {};
            fixed << MeantEntry{name, name == KumichigaiClass ? QString() : meant.group, meant.number};
        }
        QList<ListField> fields = fields_;
        const qsizetype at = qsizetype(index) + 1;
        fields.removeAt(at);
        QStringList fix;
        for (qsizetype i = 0; i < fixed.size(); ++i) {
            fix << fixed[i].written();
            fields.insert(at + i, ListField{fix.last(), entry.field.line});
        }
        if (!SlipFinder(fields, decoding_, false).entryFindings(index, fix.size()).isEmpty())
            return {};
        const CheckState fixedCheck = checkOfEntries(fields.mid(1));
        for (const MeantEntry &meant : std::as_const(fixed)) {
            const QList<ExampleTicket> tickets = ticketsEndingIn(meant.digits());
            if (tickets.isEmpty() || !prizesTold(fixedCheck, tickets.first()).contains(meant.name))
                return {};
        }
        return fix;
    }

    // An earlier entry stored the same, when the check tells the prize twice
    // (a second 組違 of one number is not told).
    const Entry *sameEntryToldTwice(std::size_t index) const
    {
        const Entry &entry = entries_[index];
        const auto end = entries_.begin() + index;
        const auto earlier =
            std::find_if(entries_.begin(), end, [&](const Entry &other) { return other.stored == entry.stored; });
        if (earlier == end || !entry.announced)
            return nullptr;
        const QList<ExampleTicket> tickets = ticketsEndingIn(*entry.announced);
        const bool toldTwice = !tickets.isEmpty() && prizesTold(check_, tickets.first()).count(entry.prizeName()) > 1;
        return toldTwice ? &*earlier : nullptr;
    }

    const QList<ListField> &fields_;
    const ListDecoding &decoding_;
    bool suggestingFixes_;
    CheckState check_;
    qsizetype mixedField_ = -1;
    std::vector<Entry> entries_;
    bool hasLongGroup_ = false;
    QList<ListFinding> findings_;
};

}  // namespace

QString listFindingCodeName(ListFinding::Code code)
{
    switch (code) {
    case Code::MixedEncoding: return QStringLiteral("mixed-encoding");
    case Code::UnclosedQuote: return QStringLiteral("unclosed-quote");
    case Code::AfterQuote: return QStringLiteral("after-quote");
    case Code::GroupInName: return QStringLiteral("group-in-name");
    case Code::NoSpace: return QStringLiteral("no-space");
    case Code::GroupNumber: return QStringLiteral("group-number");
    case Code::NotDigits: return QStringLiteral("not-digits");
    case Code::TitleEntry: return QStringLiteral("title-entry");
    case Code::NoEntries: return QStringLiteral("no-entries");
    case Code::Duplicate: return QStringLiteral("duplicate");
    case Code::InvisibleCharacter: return QStringLiteral("invisible-character");
    case Code::FullWidth: return QStringLiteral("fullwidth");
    case Code::UnknownClass: return QStringLiteral("unknown-class");
    case Code::TwoClasses: return QStringLiteral("two-classes");
    case Code::ShortGroup: return QStringLiteral("short-group");
    }
    Q_UNREACHABLE();
    return {};
}

QList<ListFinding> findListSlips(const QList<ListField> &fields, const ListDecoding &decoding)
{
    return SlipFinder(fields, decoding).findings();
}

QString listWarningsText(const QList<ListFinding> &findings)
{
    QStringList lines;
    for (const ListFinding &finding : findings) {
        if (finding.isWarning())
            lines << QStringLiteral("%1行目: %2").arg(QString::number(finding.line), finding.message);
    }
    if (lines.isEmpty())
        return {};
    const qsizetype count = lines.size();
    if (count > ShownWarnings) {
        lines.resize(ShownWarnings);
        lines << QStringLiteral("ほか %1 件").arg(count - ShownWarnings);
    }
    return QStringLiteral("plovane.dat に、当たりを正しく知らせられない書き方が %1 件あります。\r\r").arg(count)
           + lines.join(u'\r')
           + QStringLiteral("\r\rOK を押すと、このまま照合を始めます。"
                            "\r詳しくは tovelin-cli lint で確かめられます（README の「plovane.dat の確認」）。");
}
