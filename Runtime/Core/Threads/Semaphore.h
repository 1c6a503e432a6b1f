#pragma once
#include <semaphore.h>

// A counting semaphore that starts at 0.
class Semaphore
{
public:
    Semaphore() { sem_init(&m_Semaphore, 0, 0); }
    ~Semaphore() { sem_destroy(&m_Semaphore); }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void WaitForSignal()
    {
        while (sem_wait(&m_Semaphore) != 0) {}
    }
    void Signal() { sem_post(&m_Semaphore); }
    // Drops pending signals.
    void Reset()
    {
        while (sem_trywait(&m_Semaphore) == 0) {}
    }

private:
    sem_t m_Semaphore;
};
