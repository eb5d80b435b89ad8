import { describe, expect, it } from 'vitest';
import { texteErreur } from './resultat';

describe("texte d'une erreur", () => {
  it.each([
    { erreur: new Error('Caractère base64 invalide'), attendu: 'Caractère base64 invalide' },
    // The host's bridge rejects with a bare text.
    { erreur: 'Commande inconnue : x', attendu: 'Commande inconnue : x' },
    // An Error without a message still names something.
    { erreur: new TypeError(''), attendu: 'TypeError' },
    { erreur: undefined, attendu: 'undefined' },
  ])('$attendu', ({ erreur, attendu }) => {
    expect(texteErreur(erreur)).toBe(attendu);
  });
});
