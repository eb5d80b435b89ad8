import { describe, expect, it } from 'vitest';
import {
  creerClientTravailleur,
  repondre,
  type DemandeNumerotee,
  type MessageTravailleur,
  type Traitement,
  type Travailleur,
} from './client-travailleur';
import { echec, succes } from './resultat';

// The work of these tests: a word in, its letters back one part each, then the word upper-cased.
const epeler: Traitement<string, string, string> = async (mot, envoyerPartie) => {
  if (mot === 'panne') throw new Error('Mot refusé.');
  for (const lettre of mot) envoyerPartie(lettre);
  return mot.toUpperCase();
};
// What the page does instead: the same answer, marked so the tests see where it ran.
const surPlace: Traitement<string, string, string> = async (mot) => {
  if (mot === 'panne') throw new Error('Mot refusé.');
  return `${mot.toUpperCase()} (page)`;
};
const assembler = (valeur: string, lettres: readonly string[]) => `${valeur}:${lettres.join('')}`;

type Message = MessageTravailleur<string, string>;

/** Workers in this thread that answer only when told, in any order, or fail. */
function atelier(options: { refuseDeDemarrer?: boolean } = {}) {
  const crees: Array<{
    recues: Array<DemandeNumerotee<string>>;
    termine: boolean;
    repondre(mot: string): Promise<void>;
    livrer(message: Message): void;
    echouer(): void;
  }> = [];
  const creer = (): Travailleur<string, string, string> => {
    if (options.refuseDeDemarrer) throw new Error('Worker refusé');
    const messages: Array<(e: MessageEvent<Message>) => void> = [];
    const erreurs: Array<(e: Event) => void> = [];
    const t = {
      recues: [] as Array<DemandeNumerotee<string>>,
      termine: false,
      livrer: (message: Message) =>
        messages.forEach((f) => f({ data: structuredClone(message) } as MessageEvent<Message>)),
      repondre: (mot: string) => {
        const demande = t.recues.find((d) => d.demande === mot);
        if (!demande) throw new Error(`${mot} jamais reçu`);
        return repondre(epeler, demande, t.livrer);
      },
      echouer: () => erreurs.forEach((f) => f(new Event('error', { cancelable: true }))),
    };
    crees.push(t);
    return {
      postMessage: (message) => void t.recues.push(structuredClone(message)),
      addEventListener(type: 'message' | 'error', ecouteur: (e: never) => void) {
        if (type === 'message') messages.push(ecouteur as (e: MessageEvent<Message>) => void);
        else erreurs.push(ecouteur as (e: Event) => void);
      },
      terminate: () => void (t.termine = true),
    } as Travailleur<string, string, string>;
  };
  return { creer, crees };
}

describe('client of a worker', () => {
  it('matches answers to requests by number, in any order, with their parts put together', async () => {
    const a = atelier();
    const client = creerClientTravailleur({ creer: a.creer, surPlace, assembler });
    const premier = client('eau');
    const second = client('sel');
    expect(a.crees).toHaveLength(1);
    expect(a.crees[0].recues.map((d) => d.numero)).toEqual([1, 2]);
    await a.crees[0].repondre('sel');
    await a.crees[0].repondre('eau');
    expect(await premier).toEqual(succes('EAU:eau'));
    expect(await second).toEqual(succes('SEL:sel'));
    // A message of no pending request, or one already answered, changes nothing.
    a.crees[0].livrer({ numero: 1, type: 'fin', resultat: succes('autre') });
    a.crees[0].livrer({ numero: 99, type: 'partie', partie: 'x' });
    const troisieme = client('or');
    await a.crees[0].repondre('or');
    expect(await troisieme).toEqual(succes('OR:or'));
    expect(a.crees[0].termine).toBe(false);
  });

  it('starts the kept worker ahead of the first request when asked, and sends that request to it', async () => {
    const a = atelier();
    const client = creerClientTravailleur({ creer: a.creer, surPlace, assembler });
    client.preparer();
    client.preparer();
    expect(a.crees).toHaveLength(1);
    expect(a.crees[0].recues).toEqual([]);
    const reponse = client('eau');
    expect(a.crees).toHaveLength(1);
    await a.crees[0].repondre('eau');
    expect(await reponse).toEqual(succes('EAU:eau'));
  });

  it('runs requests side by side in a worker each, ended once it answered', async () => {
    const a = atelier();
    const client = creerClientTravailleur({ creer: a.creer, surPlace, assembler, unParDemande: true });
    const reponses = [client('un'), client('deux'), client('trois')];
    expect(a.crees.map((t) => t.recues.map((d) => d.demande))).toEqual([['un'], ['deux'], ['trois']]);
    for (const [i, mot] of ['trois', 'un', 'deux'].entries()) {
      await a.crees[[2, 0, 1][i]].repondre(mot);
    }
    expect(await Promise.all(reponses)).toEqual([succes('UN:un'), succes('DEUX:deux'), succes('TROIS:trois')]);
    expect(a.crees.every((t) => t.termine)).toBe(true);
  });

  it('gives back a failure of the work as the result, without running it again on the page', async () => {
    const a = atelier();
    const client = creerClientTravailleur({ creer: a.creer, surPlace, assembler });
    const reponse = client('panne');
    await a.crees[0].repondre('panne');
    expect(await reponse).toEqual(echec('Mot refusé.'));
  });

  it.each([
    { cas: 'no worker at all', options: {}, sansTravailleur: true },
    { cas: 'a worker that cannot start', options: { refuseDeDemarrer: true }, sansTravailleur: false },
  ])('does the work on the page with $cas, and keeps doing so', async ({ options, sansTravailleur }) => {
    const a = atelier(options);
    let essais = 0;
    const client = creerClientTravailleur({
      creer: sansTravailleur ? undefined : () => ((essais += 1), a.creer()),
      surPlace,
      assembler,
    });
    expect(client.horsPage()).toBe(!sansTravailleur);
    expect(await client('eau')).toEqual(succes('EAU (page):'));
    expect(await client('panne')).toEqual(echec('Mot refusé.'));
    expect(essais).toBe(sansTravailleur ? 0 : 1);
    expect(client.horsPage()).toBe(false);
  });

  it('hands what a failed worker held to the page, parts already received dropped, and sends it nothing more', async () => {
    const a = atelier();
    const client = creerClientTravailleur({ creer: a.creer, surPlace, assembler });
    const premier = client('eau');
    const second = client('sel');
    expect(client.horsPage()).toBe(true);
    a.crees[0].livrer({ numero: 1, type: 'partie', partie: 'e' });
    a.crees[0].echouer();
    expect(client.horsPage()).toBe(false);
    expect(await premier).toEqual(succes('EAU (page):'));
    expect(await second).toEqual(succes('SEL (page):'));
    expect(a.crees[0].termine).toBe(true);
    expect(await client('or')).toEqual(succes('OR (page):'));
    expect(a.crees).toHaveLength(1);
  });
});
