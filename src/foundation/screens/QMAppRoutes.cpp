#include "src/foundation/screens/QMAppRoutes.h"

QMAppRoutes& QMAppRoutes::shared() {
    static QMAppRoutes routes;
    return routes;
}
