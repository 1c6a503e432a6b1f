#pragma once
#include "Runtime/Core/Strings/EngineString.h"

class QuorlConnectSettings;

// One connect service's settings inside the connect settings manager.
class BaseConnectSettings
{
public:
    virtual ~BaseConnectSettings() = default;
    virtual void SetOwner(QuorlConnectSettings* owner) { m_Owner = owner; }
    // Restores the flags' defaults; stored endpoints stay.
    virtual void Reset() = 0;
    virtual void Teardown() {}

    QuorlConnectSettings* GetOwner() const { return m_Owner; }

private:
    QuorlConnectSettings* m_Owner = nullptr;
};

// Crash reports are never sent in this build; the endpoint is only kept.
class CrashReportingSettings : public BaseConnectSettings
{
public:
    static const char* GetTypeString() { return "CrashReportingSettings"; }
    void Reset() override { m_Enabled = false; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_EventUrl, "m_EventUrl");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
    }

    EngineString m_EventUrl;
    bool m_Enabled = false;
};

class QuorlPurchasingSettings : public BaseConnectSettings
{
public:
    static const char* GetTypeString() { return "QuorlPurchasingSettings"; }
    void Reset() override { m_Enabled = m_TestMode = false; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
    }

    bool m_Enabled = false;
    bool m_TestMode = false;
};

class QuorlAnalyticsSettings : public BaseConnectSettings
{
public:
    static const char* GetTypeString() { return "QuorlAnalyticsSettings"; }
    void Reset() override
    {
        m_Enabled = false;
        m_InitializeOnStartup = true;
        m_TestMode = false;
    }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_InitializeOnStartup, "m_InitializeOnStartup");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
        transfer.Transfer(m_TestEventUrl, "m_TestEventUrl");
        transfer.Transfer(m_TestConfigUrl, "m_TestConfigUrl");
        transfer.Align();
    }

    bool m_Enabled = false;
    bool m_InitializeOnStartup = true;
    bool m_TestMode = false;
    EngineString m_TestEventUrl;
    EngineString m_TestConfigUrl;
};
