import { describe, expect, it } from 'vitest';
import { definirVue, vueAccessible } from './vue';

const Ecran = () => null;
const DROITS = {} as Parameters<typeof vueAccessible>[1];

describe('a view declared with only what differs', () => {
  it('takes the contextual bar and stays off phones when it says nothing', () => {
    const vue = definirVue({ id: 'essai', titreDefaut: 'Essai', composant: Ecran });
    expect(vue).toMatchObject({ barreContextuelle: true, barreBas: false, boutonAccueil: true, protegeSaisie: false });
    expect([vueAccessible(vue, DROITS, false), vueAccessible(vue, DROITS, true)]).toEqual([true, false]);
  });

  it('keeps every flag it states', () => {
    const vue = definirVue({
      id: 'essai',
      titreDefaut: 'Essai',
      composant: Ecran,
      barreContextuelle: false,
      barreBas: true,
      boutonAccueil: false,
      protegeSaisie: true,
      surSecondaire: true,
    });
    expect(vue).toMatchObject({ barreContextuelle: false, barreBas: true, boutonAccueil: false, protegeSaisie: true });
    expect(vueAccessible(vue, DROITS, true)).toBe(true);
  });
});
