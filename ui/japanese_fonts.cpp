// SPDX-License-Identifier: MIT
#include "ui/japanese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of the faces that is installed. Asking for faces that are not
// (or asking whether they are by name) makes font lookup search the system's
// substitutes, which costs the window a good part of its start-up.
QString installedFamily(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        if (installed.contains(family))
            return family;
    }
    return {};
}

QFont fontOf(const QStringList &families, QFont::StyleHint hint, int pixelSize, QFont::Weight weight)
{
    QFont font;
    if (const QString family = installedFamily(families); !family.isEmpty())
        font.setFamily(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

const QStringList GothicFamilies{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("IPAPGothic")};

}  // namespace

QFont minchoFont(int pixelSize, QFont::Weight weight)
{
    return fontOf({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
                  QFont::Serif, pixelSize, weight);
}

QFont gothicFont(int pixelSize, QFont::Weight weight)
{
    return fontOf(GothicFamilies, QFont::SansSerif, pixelSize, weight);
}

QFont withGothicFallback(QFont font)
{
    if (const QString gothic = installedFamily(GothicFamilies); !gothic.isEmpty())
        font.setFamilies({font.family(), gothic});
    return font;
}
