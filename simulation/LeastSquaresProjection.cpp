#include "simulation/LeastSquaresProjection.h"

namespace orva {

ProjectionMatrix LeastSquaresProjection(const DisplayThroughGlasses& data)
{
    // The normal equations: (Lᵀ L + Rᵀ R) P = [Lᵀ C, Rᵀ C].
    const Matrix3 lt = Transposed(data.left), rt = Transposed(data.right);
    const Matrix3 inverse = Inverse(Sum(Product(lt, data.left), Product(rt, data.right)));
    const Matrix3 leftHalf = Product(inverse, Product(lt, data.display));
    const Matrix3 rightHalf = Product(inverse, Product(rt, data.display));
    ProjectionMatrix projection{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            projection[i][k] = leftHalf[i][k];
            projection[i][k + 3] = rightHalf[i][k];
            sum += leftHalf[i][k] + rightHalf[i][k];
        }
        for (double& coefficient : projection[i])
            coefficient /= sum;
    }
    return projection;
}

} // namespace orva
