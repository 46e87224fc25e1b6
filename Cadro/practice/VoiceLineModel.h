#pragma once

#include "Cadro/practice/VoicePicker.h"
#include "Cadro/toolkit/RecordListModel.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// The voice picker's list for the page's list view, made inline over the page's VoicePicker
// (`picker`): one row per VoicePickerLine (roles `filters`, `heading`, `count`, `row` and
// the whole `voicePickerLine`). A new filter or a new choice changes only the rows it
// changes, so the filter bar's row stays as it is through the filters it sets. Main thread
// only.
class VoiceLineModel : public toolkit::RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::practice::VoicePicker *picker READ picker WRITE setPicker NOTIFY pickerChanged FINAL)

public:
    explicit VoiceLineModel(QObject *parent = nullptr);

    VoicePicker *picker() const { return m_picker; }
    void setPicker(VoicePicker *picker);

signals:
    void pickerChanged();

private:
    void reload();

    QPointer<VoicePicker> m_picker;
};

} // namespace cadro::practice
