// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { NOM_PONT_PUBLIC } from './pont';
import { lireCategorieReseau } from './reseau';

const portee = globalThis as Record<string, unknown>;

afterEach(() => {
  delete portee[NOM_PONT_PUBLIC];
});

describe('la catégorie du réseau', () => {
  it('est inconnue sans hôte', async () => {
    expect(await lireCategorieReseau()).toBe('inconnue');
  });

  it.each([
    ['privee', 'privee'],
    ['publique', 'publique'],
    ['domaine', 'domaine'],
    ['inconnue', 'inconnue'],
    ['Publique', 'inconnue'],
    [JSON.stringify('publique'), 'inconnue'],
    [null, 'inconnue'],
  ])('la réponse %j de l’hôte se lit %s', async (reponse, attendue) => {
    const invoke = vi.fn(async () => reponse);
    portee[NOM_PONT_PUBLIC] = { invoke };
    expect(await lireCategorieReseau()).toBe(attendue);
    expect(invoke).toHaveBeenCalledWith('categorie_reseau', {});
  });

  it('est inconnue quand l’hôte refuse', async () => {
    portee[NOM_PONT_PUBLIC] = { invoke: async () => Promise.reject(new Error('Commande inconnue : categorie_reseau')) };
    expect(await lireCategorieReseau()).toBe('inconnue');
  });
});
