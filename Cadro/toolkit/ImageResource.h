/*
 * Offers each bundled picture to QML as a constant URL, its getter passing a fixed asset name to
 * `named`, which alone knows the folder and extension. No state is kept, so the getters are static
 * and C++ can call them without an instance.
 */
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// The five pictures drawn for the application, shipped inside the toolkit module.
//
//     Picture { source: ImageResource.cadroLogo }
class ImageResource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl googleLogo READ googleLogo CONSTANT FINAL)
    Q_PROPERTY(QUrl tourDeepAnalysis READ tourDeepAnalysis CONSTANT FINAL)
    Q_PROPERTY(QUrl tourPracticeAI READ tourPracticeAI CONSTANT FINAL)
    Q_PROPERTY(QUrl cadroLogo READ cadroLogo CONSTANT FINAL)
    Q_PROPERTY(QUrl cadroWordmark READ cadroWordmark CONSTANT FINAL)

public:
    using QObject::QObject;

    // Takes the bare name, without folder or extension; case matters, as resource paths are
    // case-sensitive.
    static QUrl named(const QString &assetName);

    static QUrl googleLogo() { return named(QStringLiteral("GoogleLogo")); }
    static QUrl tourDeepAnalysis() { return named(QStringLiteral("TourDeepAnalysis")); }
    static QUrl tourPracticeAI() { return named(QStringLiteral("TourPracticeAI")); }
    static QUrl cadroLogo() { return named(QStringLiteral("CadroLogo")); }
    static QUrl cadroWordmark() { return named(QStringLiteral("CadroWordmark")); }
};

} // namespace cadro::toolkit
