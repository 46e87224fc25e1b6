/*
 * Turns the picker's lines into model rows: setPicker moves the change signal to the new picker,
 * and reload wraps each line in a QVariant and hands the whole list to setRows.
 */
#include "Cadro/practice/VoiceLineModel.h"

namespace cadro::practice {

VoiceLineModel::VoiceLineModel(QObject *parent)
    : RecordListModel(VoicePickerLine::staticMetaObject, "voicePickerLine", parent)
{
}

void VoiceLineModel::setPicker(VoicePickerModel *picker)
{
    if (m_picker == picker)
        return;
    // Without this, an earlier picker would go on triggering reloads.
    if (m_picker)
        disconnect(m_picker, nullptr, this, nullptr);
    m_picker = picker;
    if (picker)
        connect(picker, &VoicePickerModel::linesChanged, this, &VoiceLineModel::reload);
    reload();
    emit pickerChanged();
}

void VoiceLineModel::reload()
{
    QList<QVariant> rows;
    if (m_picker) {
        for (const VoicePickerLine &line : m_picker->lines())
            rows.append(QVariant::fromValue(line));
    }
    setRows(std::move(rows));
}

} // namespace cadro::practice
