// SPDX-License-Identifier: MIT
#include "results/results_text.h"

QStringList resultsLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    // Any CR or LF ends a line, and an LF directly after a CR is skipped, so CR LF is one break
    // but LF CR is two. "a\n\nb" gives "a", "", "b", and a text ending in a break adds no empty
    // last line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.sliced(start, i - start).toString();
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.sliced(start).toString();
    return lines;
}

QString plainResultsLine(QStringView line)
{
    // NFKC turns full-width digits into ASCII ones and half-width katakana into full-width before
    // each character is looked at.
    const QString folded = line.toString().normalized(QString::NormalizationForm_KC);
    QString plain;
    plain.reserve(folded.size());
    for (const QChar c : folded) {
        if (c.isSpace())
            plain += u' ';
        else if (c.category() != QChar::Other_Format && c.category() != QChar::Other_Control)
            plain += c;
    }
    // simplified folds each run of spaces into one and trims both ends.
    return plain.simplified();
}
