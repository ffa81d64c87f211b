#pragma once

#include <windows.h>

#include <process.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "common/KernelHandle.h"

// Does one piece of work for each of `count` entries, in their order, on a thread of its own and at
// most a stretch ahead of the thread that takes the results, so that the two overlap. The worker
// never comes back to an entry it is past.
template <typename Result>
class CWorkAhead {
public:
    // Fills the result of entry `index` and gives the bytes it holds, which count against the
    // stretch as entries do.
    using Work = std::function<size_t(size_t index, Result& result)>;

    CWorkAhead(size_t count, size_t entriesAhead, size_t bytesAhead, Work work)
        : m_count(count), m_bytesAhead(bytesAhead), m_work(std::move(work)), m_slots(entriesAhead)
    {
        // Without a thread of its own the taker does every piece itself.
        m_worker.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &WorkerThread, this, 0, nullptr)));
    }

    ~CWorkAhead()
    {
        if (!m_worker.IsValid())
            return;
        AcquireSRWLockExclusive(&m_lock);
        m_stop = true;
        ReleaseSRWLockExclusive(&m_lock);
        WakeAllConditionVariable(&m_changed);
        WaitForSingleObject(m_worker.Get(), INFINITE);
    }

    CWorkAhead(const CWorkAhead&) = delete;
    CWorkAhead& operator=(const CWorkAhead&) = delete;

    // The result of entry `index`, the taker's until Done(index); null when there is no worker.
    // Waits until the worker is past `index`. The indices taken rise, each let go before the next.
    Result* Take(size_t index)
    {
        if (!m_worker.IsValid())
            return nullptr;
        AcquireSRWLockExclusive(&m_lock);
        while (m_done <= index)
            SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
        Result* result = &m_slots[index % m_slots.size()].Value;
        ReleaseSRWLockExclusive(&m_lock);
        return result;
    }

    void Done(size_t index)
    {
        if (!m_worker.IsValid())
            return;
        Slot freed;
        AcquireSRWLockExclusive(&m_lock);
        Slot& slot = m_slots[index % m_slots.size()];
        m_bytesHeld -= slot.Bytes;
        std::swap(freed, slot);
        m_taken = index + 1;
        ReleaseSRWLockExclusive(&m_lock);
        WakeAllConditionVariable(&m_changed);
    }

private:
    struct Slot {
        Result Value{};
        size_t Bytes = 0;
    };

    static unsigned __stdcall WorkerThread(void* self)
    {
        static_cast<CWorkAhead*>(self)->WorkThrough();
        return 0;
    }

    void WorkThrough()
    {
        for (size_t index = 0; index < m_count; ++index) {
            AcquireSRWLockExclusive(&m_lock);
            while (!m_stop && (m_done - m_taken >= m_slots.size() || (m_bytesHeld > m_bytesAhead && m_done != m_taken)))
                SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
            const bool stop = m_stop;
            ReleaseSRWLockExclusive(&m_lock);
            if (stop)
                return;
            // The slot is the worker's alone until it is past the entry: the taker waits for that.
            Slot& slot = m_slots[index % m_slots.size()];
            slot.Bytes = m_work(index, slot.Value);
            AcquireSRWLockExclusive(&m_lock);
            m_bytesHeld += slot.Bytes;
            m_done = index + 1;
            ReleaseSRWLockExclusive(&m_lock);
            WakeAllConditionVariable(&m_changed);
        }
    }

    const size_t m_count;
    const size_t m_bytesAhead;
    const Work m_work;
    std::vector<Slot> m_slots;  // entry i in slot i % the stretch
    // Kernel32's slim lock and condition wait in the process, without a trip to the system.
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    size_t m_done = 0;   // entries the worker is past
    size_t m_taken = 0;  // entries the taker has let go
    size_t m_bytesHeld = 0;
    bool m_stop = false;
    CKernelHandle m_worker;
};
