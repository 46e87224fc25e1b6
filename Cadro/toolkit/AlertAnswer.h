#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// Carries the user's answer out of an alert window: the window calls give() once, and
// later calls are ignored, so closing the window after answering changes nothing. A
// window with a text field keeps `text` up to date with the field, one with a check box
// keeps `checked` up to date with the box.
class AlertAnswer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the alert that waits for it")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY checkedChanged FINAL)

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (m_text == text)
            return;
        m_text = text;
        emit textChanged();
    }

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked)
    {
        if (m_checked == checked)
            return;
        m_checked = checked;
        emit checkedChanged();
    }

    Q_INVOKABLE void give(bool confirmed)
    {
        if (m_given)
            return;
        m_given = true;
        emit answered(confirmed);
    }

signals:
    void answered(bool confirmed);
    void textChanged();
    void checkedChanged();

private:
    bool m_given = false;
    QString m_text;
    bool m_checked = false;
};

} // namespace cadro::toolkit
