// Marks the stretch of code that holds a secret typed by the user (a password being checked or
// changed). While any SecretScope lives, the error log keeps an error's number, place, time,
// computer and form, but not its message or statement text, which could carry the secret.
#pragma once

namespace kiv::common {

class SecretScope
{
public:
    SecretScope() { ++depth(); }
    ~SecretScope() { --depth(); }
    SecretScope(const SecretScope&) = delete;
    SecretScope& operator=(const SecretScope&) = delete;

    static bool active() { return depth() > 0; }

private:
    static int& depth()
    {
        static int value = 0;
        return value;
    }
};

} // namespace kiv::common
