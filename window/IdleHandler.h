#pragma once

// Called by the message loop whenever the thread's queue has run empty.
class CIdleHandler {
public:
    // True when there is more idle work, to be called again before the loop waits.
    virtual bool OnIdle() = 0;

protected:
    ~CIdleHandler() = default;
};
