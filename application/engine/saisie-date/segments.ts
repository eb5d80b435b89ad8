// Selecting the day, month or year of a JJ/MM/AAAA text with one gesture, so that a
// plumber can retype one part of a date on a phone without fighting the caret.

export interface Segment {
  debut: number;
  fin: number;
}

/** A second tap this soon after the previous one counts as a double tap. */
export const DELAI_DOUBLE_TAPE_MS = 320;

/** The segment under the caret: day up to position 2, month up to 5, then the year. */
export function segmentSousCurseur(position: number): Segment {
  if (position <= 2) return { debut: 0, fin: 2 };
  if (position <= 5) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}

/** Whether a tap at `maintenant` follows the previous one (or none) closely enough. */
export function estDoubleTape(precedente: number | null, maintenant: number): boolean {
  return precedente !== null && maintenant - precedente >= 0 && maintenant - precedente <= DELAI_DOUBLE_TAPE_MS;
}
