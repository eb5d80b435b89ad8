import { describe, expect, it } from 'vitest';
import { apercuRestauration, dateSauvegarde } from './apercu-restauration';

describe('restore preview', () => {
  it('counts the tables the file carries and marks the others as kept', () => {
    const apercu = apercuRestauration(
      { exporte_le: 'x', structure: [], clients_plomberie: [{}, {}], caisse_plomberie: 'pas une liste' },
      { clients_plomberie: 5, caisse_plomberie: 2 },
    );
    expect(apercu.lignes.map((l) => [l.module, l.dansFichier, l.aujourdhui])).toEqual([
      ['Chantiers & Factures', null, 0],
      ['Barèmes & Tarifs', null, 0],
      ['Stocks & Raccords', null, 0],
      ['Clients & Équipe', 2, 5],
      ['Caisse & Résultat', null, 2],
    ]);
    expect(apercu.parametres).toBe(false);
    expect(apercuRestauration({ structure: { nomOrganisme: 'X' } }, {}).parametres).toBe(true);
  });

  it.each([
    // Noon UTC: the same calendar day in every time zone the shops use.
    { exporteLe: '2026-03-14T12:00:00.000Z', attendu: /^14\/03\/2026 à \d\d:\d\d$/ },
    { exporteLe: 'hier', attendu: /^date inconnue$/ },
    { exporteLe: undefined, attendu: /^date inconnue$/ },
  ])('dates the file $exporteLe', ({ exporteLe, attendu }) => {
    expect(dateSauvegarde(exporteLe)).toMatch(attendu);
  });
});
