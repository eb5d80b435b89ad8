import { describe, expect, it } from 'vitest';
import { anneesCalendrier, avancerDecennie, grilleMois, moisAOuvrir, reculerDecennie, texteJour } from './calendrier';

describe('calendar panel', () => {
  it('offers the 131 years from 1920 to 2050', () => {
    const annees = anneesCalendrier();
    expect([annees.length, annees[0], annees[130]]).toEqual([131, 1920, 2050]);
  });

  it.each([
    // February 2026 starts on a Sunday: six empty cells, 28 days.
    [2026, 1, 6, 28],
    // June 2026 starts on a Monday: no empty cell.
    [2026, 5, 0, 30],
    // February 2028 is a leap month starting on a Tuesday.
    [2028, 1, 1, 29],
  ])('%i-%i has %i empty cells then %i days', (annee, mois, vides, jours) => {
    const cellules = grilleMois({ annee, mois });
    expect(cellules.filter((c) => c === null)).toHaveLength(vides);
    expect(cellules.slice(vides)).toEqual(Array.from({ length: jours }, (_, i) => i + 1));
  });

  it.each([
    [{ annee: 1925, mois: 3 }, reculerDecennie, 1920],
    [{ annee: 1990, mois: 3 }, reculerDecennie, 1980],
    [{ annee: 2045, mois: 3 }, avancerDecennie, 2050],
    [{ annee: 2026, mois: 3 }, avancerDecennie, 2036],
  ])('moving ten years from %o stays within 1920–2050', (depart, deplacer, annee) => {
    expect(deplacer(depart)).toEqual({ annee, mois: 3 });
  });

  it('opens on the value when valid, else on the current month', () => {
    const maintenant = new Date(2026, 10, 20);
    expect(moisAOuvrir('2024-02-29', maintenant)).toEqual({ annee: 2024, mois: 1 });
    expect(moisAOuvrir(null, maintenant)).toEqual({ annee: 2026, mois: 10 });
  });

  it('writes a chosen day as JJ/MM/AAAA', () => {
    expect(texteJour({ annee: 2026, mois: 0 }, 5)).toBe('05/01/2026');
  });
});
