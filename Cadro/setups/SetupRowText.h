#pragma once

#include "CadroCore/live/SavedSetup.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QStringList>

namespace cadro::setups {

// One row of the templates page, as it reads: the template and the texts made from it.
struct SetupRowText {
    Q_GADGET
    QML_VALUE_TYPE(setupRowText)
    Q_PROPERTY(cadro::SavedSetup setup MEMBER setup FINAL)
    Q_PROPERTY(QString id READ id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QStringList tags MEMBER tags FINAL)
    Q_PROPERTY(QString preview MEMBER preview FINAL)
    Q_PROPERTY(QString usage MEMBER usage FINAL)

public:
    SavedSetup setup;
    QString title;
    QStringList tags;
    QString preview;
    QString usage;

    QString id() const { return setup.id; }

    static SetupRowText of(const SavedSetup &setup);

    // The name as stored (blanks included), or "Untitled template" when it is empty.
    static QString titleOf(const QString &name);
    // The first three goals, then "+N" for the rest.
    static QStringList goalTags(const QStringList &goals);
    // The context's lines, trimmed of spaces and tabs, without blank lines and brief
    // headings, joined by " · ". Any Unicode line break ends a line.
    static QString contextPreview(QStringView context);
    // "Used 3×".
    static QString usageText(qint64 count);

    bool operator==(const SetupRowText &) const = default;
};

} // namespace cadro::setups
