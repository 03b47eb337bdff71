// The hardware layers as a module the program loads on the first scan or webcam preview: SANE and
// Qt Multimedia bring many libraries of their own, which start-up then does not load.
#include "sanescanner.h"
#include "systemcamera.h"

extern "C" {

Q_DECL_EXPORT vonu::Scanner *vonu_make_scanner()
{
    return new vonu::SaneScanner;
}

Q_DECL_EXPORT vonu::Camera *vonu_make_camera()
{
    return new vonu::SystemCamera;
}

} // extern "C"
