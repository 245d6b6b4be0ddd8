// SPDX-License-Identifier: MIT
#include "ui/installed_files.h"

#include "check/effect_sounds.h"
#include "winlist/winning_list_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString copyFailure(const QString &name, const QString &why)
{
    return QStringLiteral("見本の「%1」をコピーできません（%2）。\nフォルダ: %3").arg(name, why, QDir::currentPath());
}

// Creates `name` in the working folder with the bytes of the sample; a
// file, or a link, of that name already there is left alone.
std::optional<QString> copyUnlessThere(const QDir &samples, const QString &name)
{
    QFile sample(samples.filePath(name));
    if (!sample.exists())
        return std::nullopt;
    if (!sample.open(QIODevice::ReadOnly))
        return copyFailure(name, sample.errorString());
    const QByteArray bytes = sample.readAll();
    QFile copy(name);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QFileInfo there(name);
        return there.exists() || there.isSymLink() ? std::nullopt : std::optional(copyFailure(name, copy.errorString()));
    }
    if (copy.write(bytes) != bytes.size() || !copy.flush()) {
        const QString why = copy.errorString();
        copy.remove();
        return copyFailure(name, why);
    }
    return std::nullopt;
}

// The installed path, given from the program's folder, if `marker` stands
// there, else the checkout's; empty when neither has it.
QString installedOrCheckout(const QString &installed, const QString &checkout, const QString &marker)
{
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString &path : {program.filePath(installed), checkout}) {
        if (QFileInfo::exists(QDir(path).filePath(marker)))
            return QDir::cleanPath(path);
    }
    return {};
}

}  // namespace

QString samplesFolder()
{
    return installedOrCheckout(QStringLiteral(TOVELIN_INSTALLED_SAMPLES), QStringLiteral(TOVELIN_CHECKOUT_SAMPLES),
                               QString::fromLatin1(WinningListFileName));
}

QString readmeFile()
{
    const QString readme = QStringLiteral("README.md");
    const QString folder =
        installedOrCheckout(QStringLiteral(TOVELIN_INSTALLED_DOCS), QStringLiteral(TOVELIN_CHECKOUT_DOCS), readme);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(readme);
}

std::optional<QString> copySampleFiles(const QString &samples)
{
    const QDir from(samples);
    for (const QString &name : QStringList{QString::fromLatin1(WinningListFileName)} + effectSoundNames()) {
        if (std::optional<QString> error = copyUnlessThere(from, name))
            return error;
    }
    return std::nullopt;
}
