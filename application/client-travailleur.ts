// Work handed to a worker, one way for every kind: numbered requests, answers matched by their
// number, and the page doing the same work itself when no worker starts or one fails. A long
// answer may come in parts (each message a short task of the page), put together at the end.
import { echec, succes, texteErreur, type Resultat } from './resultat';

/** The work itself, the same in a worker and on the page; `envoyerPartie` hands back a part early. */
export type Traitement<D, R, P = never> = (demande: D, envoyerPartie: (partie: P) => void) => R | Promise<R>;

export interface DemandeNumerotee<D> {
  readonly numero: number;
  readonly demande: D;
}

export type MessageTravailleur<R, P = never> =
  | { readonly numero: number; readonly type: 'partie'; readonly partie: P }
  | { readonly numero: number; readonly type: 'fin'; readonly resultat: Resultat<R> };

/** The little of a Worker that is used, so tests can hand in their own. */
export interface Travailleur<D, R, P = never> {
  postMessage(message: DemandeNumerotee<D>): void;
  addEventListener(type: 'message', ecouteur: (evenement: MessageEvent<MessageTravailleur<R, P>>) => void): void;
  addEventListener(type: 'error', ecouteur: (evenement: Event) => void): void;
  terminate(): void;
}

/** Runs one request and sends its parts then its end; whatever is thrown becomes a failure. */
export async function repondre<D, R, P>(
  traiter: Traitement<D, R, P>,
  { numero, demande }: DemandeNumerotee<D>,
  envoyer: (message: MessageTravailleur<R, P>) => void,
): Promise<void> {
  let resultat: Resultat<R>;
  try {
    resultat = succes(await traiter(demande, (partie) => envoyer({ numero, type: 'partie', partie })));
  } catch (erreur) {
    resultat = echec(texteErreur(erreur));
  }
  envoyer({ numero, type: 'fin', resultat });
}

/** The worker's side: answers every request the page posts. */
export function servirDemandes<D, R, P = never>(traiter: Traitement<D, R, P>): void {
  globalThis.addEventListener('message', (evenement: Event) => {
    void repondre(traiter, (evenement as MessageEvent<DemandeNumerotee<D>>).data, (message) =>
      globalThis.postMessage(message),
    );
  });
}

export interface OptionsClientTravailleur<D, R, P = never> {
  /** Makes a worker; absent, or throwing, and the page does the work. */
  readonly creer?: () => Travailleur<D, R, P>;
  /** The same work on the page. */
  readonly surPlace: Traitement<D, R, P>;
  /** Puts the parts received back into the end's value. */
  readonly assembler?: (valeur: R, parties: readonly P[]) => R;
  /** One worker per request, ended once it answered, so that requests run side by side. */
  readonly unParDemande?: boolean;
}

export interface ClientTravailleur<D, R> {
  (demande: D): Promise<Resultat<R>>;
  /** Starts the kept worker ahead of the first request, so that it is ready by then. */
  preparer(): void;
  /** Whether requests go to a worker: work asked ahead of the user never runs on the page. */
  horsPage(): boolean;
}

interface Attente<D, R, P> {
  readonly demande: D;
  readonly parties: P[];
  resoudre(resultat: Resultat<R>): void;
}

/**
 * Requests go to a worker made on the first one (kept, or one each). A worker that cannot start
 * or fails leaves what it held, and every later request, to the page: slower, never wrong.
 */
export function creerClientTravailleur<D, R, P = never>(
  options: OptionsClientTravailleur<D, R, P>,
): ClientTravailleur<D, R> {
  const assembler = options.assembler ?? ((valeur: R) => valeur);
  let enPanne = options.creer === undefined;
  let numeroSuivant = 0;
  let garde: { travailleur: Travailleur<D, R, P>; attentes: Map<number, Attente<D, R, P>> } | null = null;

  async function surLaPage(demande: D): Promise<Resultat<R>> {
    const parties: P[] = [];
    try {
      return succes(assembler(await options.surPlace(demande, (p) => parties.push(p)), parties));
    } catch (erreur) {
      return echec(texteErreur(erreur));
    }
  }

  function demarrer(): { travailleur: Travailleur<D, R, P>; attentes: Map<number, Attente<D, R, P>> } | null {
    let travailleur: Travailleur<D, R, P>;
    try {
      travailleur = options.creer!();
    } catch {
      enPanne = true;
      return null;
    }
    const attentes = new Map<number, Attente<D, R, P>>();
    const finir = () => {
      if (options.unParDemande) travailleur.terminate();
    };
    travailleur.addEventListener('message', (evenement) => {
      const message = evenement.data;
      const attente = attentes.get(message?.numero);
      if (!attente) return;
      if (message.type === 'partie') {
        attente.parties.push(message.partie);
        return;
      }
      attentes.delete(message.numero);
      finir();
      const { resultat } = message;
      attente.resoudre(resultat.ok ? succes(assembler(resultat.valeur, attente.parties)) : resultat);
    });
    travailleur.addEventListener('error', (evenement) => {
      // Handled here: the page runs the work instead, so the engine need not report it.
      evenement.preventDefault();
      enPanne = true;
      travailleur.terminate();
      if (garde?.travailleur === travailleur) garde = null;
      const reprises = [...attentes.values()];
      attentes.clear();
      for (const a of reprises) void surLaPage(a.demande).then(a.resoudre);
    });
    return { travailleur, attentes };
  }

  const client = (demande: D): Promise<Resultat<R>> => {
    const lieu = enPanne ? null : options.unParDemande ? demarrer() : (garde ??= demarrer());
    if (lieu === null) return surLaPage(demande);
    const numero = (numeroSuivant += 1);
    return new Promise<Resultat<R>>((resoudre) => {
      lieu.attentes.set(numero, { demande, parties: [], resoudre });
      lieu.travailleur.postMessage({ numero, demande });
    });
  };
  return Object.assign(client, {
    preparer: () => {
      if (!enPanne && !options.unParDemande) garde ??= demarrer();
    },
    horsPage: () => !enPanne,
  });
}
