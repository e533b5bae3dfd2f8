// SPDX-License-Identifier: MIT
// A date's ISO form as the case table writes it: [-]YYYY-MM-DD, at least
// four digits of year.
export function iso({ year, month, day }) {
  const digits = String(Math.abs(year)).padStart(4, "0");
  const two = (n) => String(n).padStart(2, "0");
  return `${year < 0 ? "-" : ""}${digits}-${two(month)}-${two(day)}`;
}
