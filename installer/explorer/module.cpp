// murik-explorer.dll: the in-process COM server of Explorer's "Convert with Murik RE Converter"
// (installer/explorer_verb.nsh registers its class and the verb).
#include <windows.h>
#include <unknwn.h>

#include <new>

#include "installer/explorer/convert_verb.h"

namespace {

// {2C34F4AF-8489-4356-B86E-AA98A1A1300C}, as explorer_verb.nsh registers it
constexpr CLSID kConvertVerb = {0x2c34f4af, 0x8489, 0x4356, {0xb8, 0x6e, 0xaa, 0x98, 0xa1, 0xa1, 0x30, 0x0c}};

// Set when the process loads the DLL and handed to each verb, so that the program is looked for
// beside this DLL and not beside the process's own executable.
HMODULE thisModule = nullptr;
LONG locks = 0;

// Hands out verbs through a static object, so AddRef and Release return fixed numbers and nothing
// is ever deleted; QueryInterface can therefore skip AddRef.
class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // one static factory for the module's life
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        auto* verb = new (std::nothrow) murik::explorer::ConvertVerb(thisModule);
        if (verb == nullptr) return E_OUTOFMEMORY;
        const HRESULT result = verb->QueryInterface(id, object);
        // A new verb starts at one reference. If QueryInterface succeeds the count goes to 2 and
        // this drops it to 1, the caller's; if it fails the count goes from 1 to 0 and the verb is
        // destroyed here.
        verb->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) {
            InterlockedIncrement(&locks);
        } else {
            InterlockedDecrement(&locks);
        }
        return S_OK;
    }
};

Factory factory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        thisModule = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID interfaceId, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (id != kConvertVerb) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(interfaceId, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    // Both counts must be zero: a living verb or a LockServer(TRUE) not yet undone still needs
    // this code loaded. The static factory is not counted.
    return murik::explorer::liveObjects() == 0 && locks == 0 ? S_OK : S_FALSE;
}
