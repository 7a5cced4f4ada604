#pragma once
// Frame-spanning routines on C++20 coroutines. A routine is a member function
// returning Coroutine; start it with Behaviour::StartCoroutine(Routine()).
// It belongs to its component's object: switching the object off or destroying
// it stops the routine (its locals are destroyed).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace loo {

struct CoroutineId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

struct CoWait {
    enum Kind : uint8_t { None, NextFrame, Seconds, EndOfFrame, FixedStep, Until, Child };
    Kind kind = None;
    uint64_t frame = 0;    // frame in which the wait began
    double until = 0;      // game time for Seconds
    std::function<bool()> pred;
    CoroutineId child;
};

class Coroutine {
public:
    struct promise_type {
        CoWait wait;
        std::exception_ptr error;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_h(h) {}
    Coroutine(Coroutine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (m_h) m_h.destroy();
    }
    Handle Release() { return std::exchange(m_h, {}); }

    // co_await on a routine runs it as a child and resumes when it has finished.
    bool await_ready() const noexcept { return !m_h; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_h;
};

// Awaitables. Each records its wait in the suspended routine's promise.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace loo
