#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The ui kit's shared enumerations. QML reads enumerators only when they start with a capital
// letter, so the names appear here capitalised (sm -> Sm, dence -> Dence).
namespace nivaro {

namespace ButtonSize {
Q_NAMESPACE
QML_ELEMENT
enum Value { Sm, Md, Lg };
Q_ENUM_NS(Value)
} // namespace ButtonSize

namespace ButtonColor {
Q_NAMESPACE
QML_ELEMENT
enum Value { Primary, Secondary, Neutral, SuccessPrimary, SuccessSecondary, ErrorPrimary, ErrorSecondary };
Q_ENUM_NS(Value)
} // namespace ButtonColor

namespace IconButtonShape {
Q_NAMESPACE
QML_ELEMENT
enum Value { Circle, Square };
Q_ENUM_NS(Value)
} // namespace IconButtonShape

namespace DialogShowMethod {
Q_NAMESPACE
QML_ELEMENT
enum Value { Auto, Navigator };
Q_ENUM_NS(Value)
} // namespace DialogShowMethod

namespace SnackType {
Q_NAMESPACE
QML_ELEMENT
enum Value { Error, Warning, Success };
Q_ENUM_NS(Value)
} // namespace SnackType

namespace NavigationRailSize {
Q_NAMESPACE
QML_ELEMENT
enum Value { Large, Dence, Minimal };
Q_ENUM_NS(Value)
} // namespace NavigationRailSize

// None stands for "no shadow" / "no border kind".
namespace CardShadow {
Q_NAMESPACE
QML_ELEMENT
enum Value { None = -1, Small, Medium, Large };
Q_ENUM_NS(Value)
} // namespace CardShadow

namespace CardBorder {
Q_NAMESPACE
QML_ELEMENT
enum Value { None = -1, Primary, Light, Medium, Bold };
Q_ENUM_NS(Value)
} // namespace CardBorder

namespace BadgeColor {
Q_NAMESPACE
QML_ELEMENT
enum Value { Success, Warning, Error };
Q_ENUM_NS(Value)
} // namespace BadgeColor

} // namespace nivaro
