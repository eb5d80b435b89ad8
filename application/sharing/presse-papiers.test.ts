import { describe, expect, it } from 'vitest';
import { copierTexte, type MoyensCopie } from './presse-papiers';

const OK = "Lien d'invitation exact copié dans le presse-papiers.";
const IMPOSSIBLE = 'Copie impossible sur cet appareil : le texte est sélectionné, copiez-le vous-même.';

describe('clipboard copy', () => {
  it.each([
    {
      cas: 'the clipboard takes it',
      moyens: { ecrire: async () => {} },
      attendu: { ok: true, valeur: undefined, message: OK },
    },
    {
      cas: 'the clipboard refuses, the selection route works',
      moyens: { ecrire: () => Promise.reject(new Error('NotAllowedError')), copierParSelection: () => true },
      attendu: { ok: true, valeur: undefined, message: OK },
    },
    {
      cas: 'no clipboard and the selection route fails',
      moyens: { copierParSelection: () => false },
      attendu: { ok: false, message: IMPOSSIBLE },
    },
    { cas: 'nothing at all', moyens: {}, attendu: { ok: false, message: IMPOSSIBLE } },
  ] satisfies Array<{ cas: string; moyens: MoyensCopie; attendu: unknown }>)('$cas', async ({ moyens, attendu }) => {
    expect(await copierTexte('http://192.168.1.24:47820/rejoindre-equipe?invite=000001', OK, moyens)).toEqual(attendu);
  });
});
