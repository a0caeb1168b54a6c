#pragma once
#include "ErpKernel.h"

#include <functional>
#include <memory>

// Where kernels come from: the application registers the kernel of its installation (the
// stand-in kernel, or the ERP's COM kernel on Windows).
class ErpKernelFactory {
public:
    using Creator = std::function<std::unique_ptr<ErpKernel>()>;

    static void set(Creator creator);
    static void clear();
    static bool isSet();

    // A new kernel; throws ErpError "NetOpenX bulunamadı" when none is registered, or the
    // kernel's own error when it cannot start.
    static std::unique_ptr<ErpKernel> create();
};
