import { describe, expect, it } from 'vitest';
import { aujourdhui, cleTriDate, isoVersAffichage, masquerDate, verifierDate, verifierDateSaisie } from './dates';

const FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
const MOIS = 'Le mois doit être compris entre 01 et 12.';
const JOUR = 'Le jour doit être compris entre 01 et 31.';

describe('full date check', () => {
  it.each([
    ['20/11/2026', { valide: true, iso: '2026-11-20' }],
    [' 29/02/2028 ', { valide: true, iso: '2028-02-29' }],
    ['31/02/2026', { valide: false, message: "La date 31/02/2026 n'existe pas dans le calendrier." }],
    ['29/02/2100', { valide: false, message: "La date 29/02/2100 n'existe pas dans le calendrier." }],
    ['00/05/2026', { valide: false, message: "La date 00/05/2026 n'existe pas dans le calendrier." }],
    ['15/13/2026', { valide: false, message: MOIS }],
    ['15/05/1899', { valide: false, message: "L'année doit être comprise entre 1900 et 2100." }],
    ['1/5/2026', { valide: false, message: FORMAT }],
    ['2026-05-01', { valide: false, message: FORMAT }],
  ])('%j', (texte, attendu) => {
    expect(verifierDate(texte)).toEqual(attendu);
  });
});

describe('check while typing', () => {
  it.each([
    ['', true, { valide: false, message: 'La date est obligatoire (format JJ/MM/AAAA).' }],
    ['  ', false, { valide: true }],
    ['3', true, { valide: true }],
    ['32', true, { valide: false, message: JOUR }],
    ['00', true, { valide: false, message: JOUR }],
    ['15/1', true, { valide: true }],
    ['15/13', true, { valide: false, message: MOIS }],
    ['15/05/202', true, { valide: true }],
    ['31/04/2026', true, { valide: false, message: "La date 31/04/2026 n'existe pas dans le calendrier." }],
    ['15/05/2026', true, { valide: true, iso: '2026-05-15' }],
  ])('%j (required %s)', (texte, obligatoire, attendu) => {
    expect(verifierDateSaisie(texte, obligatoire)).toEqual(attendu);
  });
});

describe('typing mask', () => {
  it('shows each step of typing 150520269', () => {
    const vus: string[] = [];
    let texte = '';
    for (const chiffre of '150520269') {
      texte = masquerDate(texte + chiffre);
      vus.push(texte);
    }
    expect(vus).toEqual(['1', '15', '15/0', '15/05', '15/05/2', '15/05/20', '15/05/202', '15/05/2026', '15/05/2026']);
  });

  it.each([
    ['2026-11-20', '20/11/2026'],
    [' 2026-11-20T10:00:00Z', '20/11/2026'],
    ['ab12cd', '12'],
    ['15.05.2026', '15/05/2026'],
  ])('%j gives %j', (texte, attendu) => {
    expect(masquerDate(texte)).toBe(attendu);
  });
});

describe('conversions', () => {
  it.each([
    [isoVersAffichage, '2026-11-20T08:00:00.000Z', '20/11/2026'],
    [isoVersAffichage, 'demain', 'demain'],
    [cleTriDate, '05/12/2026', '2026-12-05'],
    [cleTriDate, 'sans date', 'sans date'],
  ])('%o(%j) gives %j', (conversion, texte, attendu) => {
    expect(conversion(texte)).toBe(attendu);
  });

  it('orders 05/12/2026 after 26/11/2026 by their sort keys', () => {
    expect(cleTriDate('05/12/2026') > cleTriDate('26/11/2026')).toBe(true);
  });

  it('writes today with two-digit day and month, in local time', () => {
    expect(aujourdhui(new Date(2026, 0, 5, 23, 59))).toBe('05/01/2026');
  });
});
