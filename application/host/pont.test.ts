import { afterEach, describe, expect, it } from 'vitest';
import { hotePresent, lirePont, NOM_PONT_INTERNE, NOM_PONT_PUBLIC, trouverPont } from './pont';

const portee = globalThis as Record<string, unknown>;
const publique = { invoke: async () => 'public' };
const interne = { invoke: async () => 'interne' };

afterEach(() => {
  delete portee[NOM_PONT_PUBLIC];
  delete portee[NOM_PONT_INTERNE];
});

describe('recherche du pont', () => {
  it.each([
    { cas: 'public offrant invoke', public_: publique, interne_: interne, attendu: publique },
    { cas: 'public sans invoke', public_: { autre: 1 }, interne_: interne, attendu: interne },
    { cas: 'interne seul', public_: undefined, interne_: interne, attendu: interne },
    { cas: 'invoke qui n’est pas une fonction', public_: { invoke: 'x' }, interne_: { invoke: 1 }, attendu: undefined },
    { cas: 'aucun', public_: undefined, interne_: undefined, attendu: undefined },
    { cas: 'valeur nulle', public_: null, interne_: null, attendu: undefined },
  ])('$cas', async ({ public_, interne_, attendu }) => {
    if (public_ !== undefined) portee[NOM_PONT_PUBLIC] = public_;
    if (interne_ !== undefined) portee[NOM_PONT_INTERNE] = interne_;
    expect(lirePont()).toBe(attendu);
    expect(await trouverPont()).toBe(attendu);
    expect(await hotePresent()).toBe(attendu !== undefined);
  });
});
