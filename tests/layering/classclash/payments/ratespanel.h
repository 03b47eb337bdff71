/*
 * Redefines the contracts' RatesPanel, which clashes; the Row types here and defining ConfirmPanel
 * do not.
 */
namespace vonu {
class RatesPanel
{
    // Differs from the contracts' int field.
    double m_rate = 0;
};
namespace {
struct Row {};
}
struct ConfirmPanel
{
    struct Row {};
};
} // namespace vonu
