#pragma once
// The toolkit's argument and operation errors. Each carries the parameter name and a message.
#include <stdexcept>
#include <string>

namespace Toolkit {

class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(std::string paramName, std::string message = "値が有効な範囲にありません。")
        : std::invalid_argument(Compose(paramName, message)), m_paramName(std::move(paramName)), m_message(std::move(message)) {}
    const std::string& ParamName() const { return m_paramName; }
    const std::string& Message() const { return m_message; }

private:
    static std::string Compose(const std::string& p, const std::string& m) {
        return p.empty() ? m : m + " (パラメーター名: " + p + ")";
    }
    std::string m_paramName;
    std::string m_message;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, std::string message = "値を null にすることはできません。")
        : ArgumentException(std::move(paramName), std::move(message)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName, std::string message = "指定された引数は、有効な値の範囲内にありません。")
        : ArgumentException(std::move(paramName), std::move(message)) {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(std::string message) : std::logic_error(message), m_message(std::move(message)) {}
    const std::string& Message() const { return m_message; }

private:
    std::string m_message;
};

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(std::string objectName)
        : InvalidOperationException("破棄されたオブジェクトにアクセスできません。 (" + objectName + ")") {}
};

// A value of one type asked for as another (a bound property of an unexpected type).
class InvalidCastException : public std::logic_error {
public:
    explicit InvalidCastException(const std::string& message = "指定されたキャストは有効ではありません。") : std::logic_error(message) {}
};

// An operation that this kind of object does not provide.
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message = "メソッドまたは操作は実装されていません。") : std::logic_error(message) {}
};

// Raised for I/O and format failures (an unreadable or corrupt file).
class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Toolkit
