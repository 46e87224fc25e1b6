#pragma once

#include "Cadro/practice/VoicePickerModel.h"
#include "Cadro/toolkit/RecordListModel.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// The voice picker's list for the page's list view, made inline over the page's VoicePickerModel
// (`picker`): one row per VoicePickerLine (roles `filters`, `heading`, `count`, `row` and
// the whole `voicePickerLine`). A new filter or a new choice changes only the rows it
// changes, so the filter bar's row stays as it is through the filters it sets. Main thread
// only.
class VoiceLineModel : public toolkit::RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::practice::VoicePickerModel *picker READ picker WRITE setPicker NOTIFY pickerChanged FINAL)

public:
    explicit VoiceLineModel(QObject *parent = nullptr);

    VoicePickerModel *picker() const { return m_picker; }
    void setPicker(VoicePickerModel *picker);

signals:
    void pickerChanged();

private:
    void reload();

    QPointer<VoicePickerModel> m_picker;
};

} // namespace cadro::practice
