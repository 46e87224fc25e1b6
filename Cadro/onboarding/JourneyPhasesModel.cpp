/*
 * Presents a fixed table of phases as list rows whose state is worked out from one position at
 * each read, with nothing stored per row. setPosition compares every phase at the old and the new
 * position to find the rows to report.
 */
#include "Cadro/onboarding/JourneyPhasesModel.h"

#include "CadroCore/onboarding/OnboardingJourney.h"
#include "CadroCore/onboarding/OnboardingText.h"

namespace cadro::onboarding {

JourneyPhasesModel::JourneyPhasesModel(QObject *parent) : QAbstractListModel(parent) {}

int JourneyPhasesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(journeyPhases.size());
}

QVariant JourneyPhasesModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is within the table, so it can index journeyPhases directly.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const JourneyPhase &phase = journeyPhases[size_t(index.row())];
    switch (role) {
    case KeyRole:
        return QString::fromLatin1(phase.key);
    case LabelRole:
    case Qt::DisplayRole:
        return onboardingText(QString::fromLatin1(phase.key));
    case FillRole:
        return phase.fill(m_position);
    case ActiveRole:
        return phase.isActive(m_position);
    case ReachedRole:
        return phase.fill(m_position) > 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> JourneyPhasesModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {FillRole, "fill"}, {ActiveRole, "active"}, {ReachedRole, "reached"}};
}

void JourneyPhasesModel::setPosition(int position)
{
    if (position == m_position)
        return;
    const int old = m_position;
    // Stored before the signals, so a view that reads back during dataChanged gets the new values.
    m_position = position;
    for (size_t row = 0; row < journeyPhases.size(); ++row) {
        const JourneyPhase &phase = journeyPhases[row];
        // Reached needs no test of its own, as it follows from the fill: going from 0 to 0.5
        // changes both, while 0.5 to 1 leaves it true but still reports the row.
        if (phase.fill(old) == phase.fill(position) && phase.isActive(old) == phase.isActive(position))
            continue;
        const QModelIndex at = index(int(row));
        emit dataChanged(at, at, {FillRole, ActiveRole, ReachedRole});
    }
}

} // namespace cadro::onboarding
