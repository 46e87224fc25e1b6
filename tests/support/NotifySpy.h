#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace cadro::test {

// Which properties of an object announced a change: one spy on the NOTIFY signal of each
// property the object's own classes declare. take() names those whose signal fired since
// the last call, each once, in declaration order, each prefixed with `prefix`.
class NotifySpy {
public:
    explicit NotifySpy(const QObject *object, QString prefix = {}) : m_prefix(std::move(prefix))
    {
        const QMetaObject *meta = object->metaObject();
        for (int index = QObject::staticMetaObject.propertyCount(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            if (property.hasNotifySignal())
                m_spies.emplace_back(QString::fromLatin1(property.name()),
                                     std::make_unique<QSignalSpy>(object, property.notifySignal()));
        }
    }

    QStringList take()
    {
        QStringList fired;
        for (auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                fired.append(m_prefix + name);
            spy->clear();
        }
        return fired;
    }

private:
    QString m_prefix;
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace cadro::test
