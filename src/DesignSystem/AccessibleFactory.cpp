#include "DesignSystem/AccessibleFactory.h"

#include "DesignSystem/AccessibleButton.h"
#include "DesignSystem/AccessibleSlider.h"
#include "DesignSystem/AccessibleView.h"
#include "DesignSystem/ValueControl.h"

#include <QAbstractButton>
#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// The nearest of the object's classes that is Qt's own: Qt names all of its classes with a Q.
QLatin1StringView nearestQtClass(const QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    while (meta && meta->className()[0] != 'Q')
        meta = meta->superClass();
    return meta ? QLatin1StringView(meta->className()) : QLatin1StringView();
}

// Asked for each class of an object, from the most derived one up, with Qt's own factory asked first
// at each. The panel's classes are answered at the most derived one, which Qt does not know; a class
// built on one of Qt's stock widgets other than the plain widget and the button keeps Qt's interface.
QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()
        || className != QLatin1StringView(object->metaObject()->className()) || className.startsWith(u'Q'))
        return nullptr;
    if (auto* control = qobject_cast<ValueControl*>(object))
        return new AccessibleSlider(control);
    const QLatin1StringView base = nearestQtClass(object);
    if (base == "QAbstractButton"_L1)
        return new AccessibleButton(static_cast<QAbstractButton*>(object));
    if (base == "QWidget"_L1)
        return new AccessibleView(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

namespace AccessibleFactory {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleFactory

namespace {

// Before any view exists: Qt keeps the interface it first made for a view, also one made by its own
// factory while a view under construction announced its name.
void installAtStart()
{
    AccessibleFactory::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAtStart)
