#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// The journey header's four phases at the current position: the label, how far the
// phase's track is filled (0 to 1), whether it is the active phase and whether it has
// been reached (a fill above 0). Rows never move; a new position reports the rows whose
// values changed.
class JourneyPhasesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding model")

public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, FillRole, ActiveRole, ReachedRole };

    explicit JourneyPhasesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int position() const { return m_position; }
    void setPosition(int position);

private:
    int m_position = 0;
};

} // namespace cadro::onboarding
