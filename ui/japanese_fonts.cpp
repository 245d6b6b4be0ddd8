#include "ui/japanese_fonts.h"

#include <QStringList>

namespace {

QFont fontOf(const QStringList &families, QFont::StyleHint hint, int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

QFont MinchoFont(int pixelSize, QFont::Weight weight)
{
    return fontOf({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
                  QFont::Serif, pixelSize, weight);
}

QFont GothicFont(int pixelSize, QFont::Weight weight)
{
    return fontOf({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
                  QFont::SansSerif, pixelSize, weight);
}
