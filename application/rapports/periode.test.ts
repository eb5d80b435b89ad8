import { describe, expect, it } from 'vitest';
import { LE_14_DECEMBRE_2026 as JOUR } from './essai-rapports';
import { anneesProposees, libellePeriode, moisDeDate, moisDePeriode, type Periode } from './periode';

describe('periods', () => {
  it.each([
    ['29/11/2026', { annee: 2026, mois: 11 }],
    ['1/2/2025', { annee: 2025, mois: 2 }],
    ['2026-03-05T10:00:00.000Z', { annee: 2026, mois: 3 }],
    ['31/13/2026', null],
    ['', null],
    [20261129, null],
  ])('the month of %j', (date, attendu) => {
    expect(moisDeDate(date)).toEqual(attendu);
  });

  it.each<[Periode, string, string, number, string]>([
    [{ genre: 'mois' }, '12/2026', '12/2026', 1, 'Décembre 2026'],
    [{ genre: 'douzeMois' }, '1/2026', '12/2026', 12, 'Janvier 2026 – Décembre 2026'],
    [{ genre: 'annee', annee: 2024 }, '1/2024', '12/2024', 12, 'Année 2024'],
  ])('%j covers %s to %s', (periode, premier, dernier, nombre, libelle) => {
    const mois = moisDePeriode(periode, JOUR).map((m) => `${m.mois}/${m.annee}`);
    expect(mois).toHaveLength(nombre);
    expect([mois[0], mois[mois.length - 1]]).toEqual([premier, dernier]);
    expect(libellePeriode(periode, JOUR)).toBe(libelle);
  });

  it('twelve months across a new year start eleven months back', () => {
    const mois = moisDePeriode({ genre: 'douzeMois' }, new Date(2026, 1, 3));
    expect(mois[0]).toEqual({ annee: 2025, mois: 3 });
    expect(mois[11]).toEqual({ annee: 2026, mois: 2 });
  });

  it('offers the current year and the years records are dated in, most recent first', () => {
    expect(anneesProposees([2024, 2026, 2024, 2025], JOUR)).toEqual([2026, 2025, 2024]);
    expect(anneesProposees([], JOUR)).toEqual([2026]);
  });
});
