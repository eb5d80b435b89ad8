import { describe, expect, it } from 'vitest';
import { empreinteSecret, ITERATIONS_EMPREINTE } from '../access/empreinte';
import { uuidV4 } from '../engine/stockage/uuid';
import { empreinteNoble, empreinteNobleCedante } from './empreinte-noble';
import { repondre, type DemandeNumerotee, type MessageTravailleur } from '../client-travailleur';
import { traiterDemande, type DemandeEmpreinte } from './empreinte-travail';
import { calculerEmpreintes, choisirHacheur, hacheurParTravailleurs, type TravailleurEmpreinte } from './empreintes';

describe('credential hash without Web Crypto', () => {
  it('matches the published PBKDF2-HMAC-SHA-256 vector', () => {
    // RFC 7914, section 11: P = "passwd", S = "salt", c = 1 (first 32 bytes).
    expect(empreinteNoble('passwd', '73616c74', 1)).toBe(
      '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc',
    );
  });

  it.each([
    { secret: '000000', sel: '00000000000000000000000000000000', iterations: 1 },
    { secret: '123456', sel: '8f3a9c0e11d24b7aa0c5f6e7d8091a2b', iterations: 1000 },
    { secret: 'Motdepasse-2024', sel: 'ffffffffffffffffffffffffffffffff', iterations: 1000 },
    { secret: 'éléphant à Pointe-Noire', sel: '0123456789abcdef0123456789abcdef', iterations: 1000 },
    { secret: 'mot de passe 🔧 long '.repeat(8), sel: 'a1b2c3d4e5f60718293a4b5c6d7e8f90', iterations: 1000 },
    { secret: '987654', sel: '', iterations: 1000 },
    { secret: '042042', sel: '5d41402abc4b2a76b9719d911017c592', iterations: ITERATIONS_EMPREINTE },
    { secret: 'Kinshasa#Gombe', sel: '5d41402abc4b2a76b9719d911017c592', iterations: ITERATIONS_EMPREINTE },
  ])('gives the Web Crypto bytes for "$secret" with salt "$sel" ($iterations rounds)', async (cas) => {
    const attendu = await empreinteSecret(cas.secret, cas.sel, cas.iterations);
    expect(attendu).toMatch(/^[0-9a-f]{64}$/);
    expect(empreinteNoble(cas.secret, cas.sel, cas.iterations)).toBe(attendu);
    if (cas.iterations < ITERATIONS_EMPREINTE) {
      expect(await empreinteNobleCedante(cas.secret, cas.sel, cas.iterations)).toBe(attendu);
    }
  });
});

/** Workers that answer only when told, to see that they all started before any answered. */
function atelierDeTravailleurs(options: { echecAuDemarrage?: boolean; erreur?: boolean } = {}) {
  const enCours: Array<{ demande: DemandeEmpreinte; repondre: () => void }> = [];
  let termines = 0;
  const creer = (): TravailleurEmpreinte => {
    if (options.echecAuDemarrage) throw new Error('Worker refusé');
    const messages: Array<(e: MessageEvent<MessageTravailleur<string>>) => void> = [];
    const erreurs: Array<(e: Event) => void> = [];
    return {
      addEventListener(type: 'message' | 'error', ecouteur: (e: never) => void) {
        if (type === 'message') messages.push(ecouteur as (e: MessageEvent<MessageTravailleur<string>>) => void);
        else erreurs.push(ecouteur as (e: Event) => void);
      },
      postMessage(message: DemandeNumerotee<DemandeEmpreinte>) {
        enCours.push({
          demande: message.demande,
          repondre: () => {
            if (options.erreur) erreurs.forEach((f) => f(new Event('error')));
            else
              void repondre(traiterDemande, message, (m) =>
                messages.forEach((f) => f({ data: m } as MessageEvent<MessageTravailleur<string>>)),
              );
          },
        });
      },
      terminate() {
        termines += 1;
      },
    } as TravailleurEmpreinte;
  };
  return { creer, enCours, termines: () => termines };
}

describe('hashes of a first access', () => {
  const demandes = [
    { secret: '111111', selHex: '00112233445566778899aabbccddeeff' },
    { secret: '222222', selHex: 'ffeeddccbbaa99887766554433221100' },
    { secret: 'Nouveau-mdp', selHex: 'ffeeddccbbaa99887766554433221100' },
  ];

  it('run in parallel workers and come back in the order asked', async () => {
    const atelier = atelierDeTravailleurs();
    const resultat = calculerEmpreintes(demandes, hacheurParTravailleurs(atelier.creer, 50));
    expect(atelier.enCours.map((t) => t.demande.secret)).toEqual(['111111', '222222', 'Nouveau-mdp']);
    [...atelier.enCours].reverse().forEach((t) => t.repondre());
    const attendues = await Promise.all(demandes.map((d) => empreinteSecret(d.secret, d.selHex, 50)));
    expect(await resultat).toEqual(attendues);
    expect(atelier.termines()).toBe(3);
  });

  it.each([
    { cas: 'a worker that cannot start', options: { echecAuDemarrage: true } },
    { cas: 'a worker that fails', options: { erreur: true } },
  ])('fall back to the page for $cas', async ({ options }) => {
    const atelier = atelierDeTravailleurs(options);
    const resultat = calculerEmpreintes(demandes.slice(0, 1), hacheurParTravailleurs(atelier.creer, 50));
    atelier.enCours.forEach((t) => t.repondre());
    expect(await resultat).toEqual([await empreinteSecret('111111', demandes[0].selHex, 50)]);
  });

  it('use the page itself when it has neither Web Crypto nor workers', async () => {
    const hacheur = choisirHacheur({ subtle: false }, 50);
    expect(await hacheur('654321', 'abcdef0123456789abcdef0123456789')).toBe(
      await empreinteSecret('654321', 'abcdef0123456789abcdef0123456789', 50),
    );
  });
});

describe('UUID v4 from random bytes', () => {
  it('has the v4 shape with its version and variant bits, and does not repeat', () => {
    const vus = new Set<string>();
    for (let i = 0; i < 2000; i += 1) {
      const uuid = uuidV4();
      expect(uuid).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      vus.add(uuid);
    }
    expect(vus.size).toBe(2000);
  });
});
