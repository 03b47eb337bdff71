#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

namespace vonu {

// A fault: something that should not happen in normal work (SQL error, overflow, broken
// invariant). Thrown, and caught only at a window's action boundary, which shows `message()`.
class Failure : public std::runtime_error
{
public:
    explicit Failure(QString message, int number = 0)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_number(number)
    {
    }
    const QString &message() const { return m_message; }
    int number() const { return m_number; }

private:
    QString m_message;
    int m_number;
};

// An expected "no" from a rule (n = 0, instalment already paid, ...): the system's message text,
// optionally with the title and a short code a caller or test can switch on.
struct Refusal
{
    QString message;
    QString code = {};
    QString title = {};
};

// Either a value or a refusal.
template<typename T>
class Result
{
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Refusal refusal) : m_data(std::move(refusal)) {}

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return std::get<T>(m_data); }
    T &value() { return std::get<T>(m_data); }
    const T *operator->() const { return &value(); }
    const T &operator*() const { return value(); }
    const Refusal &refusal() const { return std::get<Refusal>(m_data); }

private:
    std::variant<T, Refusal> m_data;
};

} // namespace vonu
