#pragma once

#include <QVariant>

#include <optional>

// Optional results as QVariant (invalid for none), so that data tables and
// failure messages show them plainly.
template <class T>
QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
