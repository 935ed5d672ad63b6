#include "framework/controls/FieldBinding.h"

#include "dbaccess/Field.h"
#include "dbaccess/Query.h"

namespace talix {

void FieldBinding::bind(QObject *control, db::DataSource *source, const QString &fieldName,
                        const std::function<void()> &show)
{
    m_source = source;
    m_field = fieldName;
    QObject::connect(source, &db::DataSource::recordChanged, control, show);
    show();
}

db::Field *FieldBinding::field() const
{
    if (!m_source || !m_source->dataset() || !m_source->dataset()->isActive())
        return nullptr;
    return m_source->dataset()->findField(m_field);
}

db::Field *FieldBinding::editableField() const
{
    const db::Query *dataset = m_source ? m_source->dataset() : nullptr;
    if (!dataset || (dataset->state() != db::DataSetState::Edit &&
                     dataset->state() != db::DataSetState::Insert))
        return nullptr;
    return field();
}

void FieldBinding::storeText(const QString &text) const
{
    db::Field *f = editableField();
    if (f && f->asString() != text)
        f->setValue(text);
}

} // namespace talix
