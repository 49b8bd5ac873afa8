/*
 * Computes the sun's declination, equation of time and half day length from a day number and
 * latitude, using the inline helpers of SunPosition.h.
 */
#include "SunPosition.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;
} // namespace

double SolarDeclination(double dayNumber) {
    // 0.40928 rad is 23.45 degrees, the obliquity used by Cooper's equation.
    return 0.4092797095926703 * std::sin((dayNumber + 284) * 2 * Pi / 365);
}

double EquationOfTime(double dayNumber) {
    const double b = (dayNumber - 81) * 2 * Pi / 364;
    return 9.87 * std::sin(2 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
}

double HalfDayLength(double latitude, double declination) {
    // Clamping keeps the arc cosine defined in midnight sun: a product of 2 becomes 1, ArcCos(-1)
    // is pi, giving 12 h.
    const double x = ClampUnit(std::tan(latitude) * std::tan(declination));
    return ArcCos(-x) * 12 / Pi;
}

double PublishedHalfDayLength(double latitude, double declination) {
    // Only latitudes above 1.55 are capped; southern latitudes pass unchanged.
    return HalfDayLength(latitude > 1.55 ? 1.55 : latitude, declination);
}
