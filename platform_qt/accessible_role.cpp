#include "platform_qt/accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <vector>

namespace platform {

namespace {

struct ClassRole {
    const QMetaObject* type;
    QAccessible::Role role;
};

// A function's own static: registrations run while the program loads, in
// no order that a namespace-scope object could rely on.
std::vector<ClassRole>& class_roles() {
    static std::vector<ClassRole> roles;
    return roles;
}

// Qt asks with each class name of the object in turn, its own class first.
QAccessibleInterface* accessible_with_role(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    for (const ClassRole& r : class_roles())
        if (class_name == QLatin1String(r.type->className()))
            return new QAccessibleWidget(static_cast<QWidget*>(object), r.role);
    return nullptr;
}

}  // namespace

bool set_accessible_role(const QMetaObject& type, QAccessible::Role role) {
    if (class_roles().empty()) QAccessible::installFactory(accessible_with_role);
    class_roles().push_back({&type, role});
    return true;
}

}  // namespace platform
