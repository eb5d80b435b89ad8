// Whether a stored row already is, value for value, what a JSON text would store in its place.

function objetSimple(valeur: unknown): valeur is Record<string, unknown> {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const prototype = Object.getPrototypeOf(valeur) as unknown;
  return prototype === Object.prototype || prototype === null;
}

/**
 * True when `stockee` holds exactly `lue` (a value read from JSON): the same keys in the same
 * order, the same primitives (-0 apart from 0), nothing JSON cannot carry (undefined, dates,
 * typed arrays), so that writing `lue` over it would store the very same row.
 */
export function identiquesAuJson(stockee: unknown, lue: unknown): boolean {
  if (typeof lue !== 'object' || lue === null) return Object.is(stockee, lue);
  if (Array.isArray(lue)) {
    if (!Array.isArray(stockee) || stockee.length !== lue.length) return false;
    for (let i = 0; i < lue.length; i++) if (!(i in stockee) || !identiquesAuJson(stockee[i], lue[i])) return false;
    return true;
  }
  if (!objetSimple(stockee) || !objetSimple(lue)) return false;
  const cles = Object.keys(stockee);
  const clesLues = Object.keys(lue);
  if (cles.length !== clesLues.length) return false;
  for (let i = 0; i < cles.length; i++) {
    if (cles[i] !== clesLues[i] || !identiquesAuJson(stockee[cles[i]], lue[cles[i]])) return false;
  }
  return true;
}
