// Reads the snapshot off the page's thread and hands its tables back in slices.
import { traiterDemandeSnapshot, type DemandeSnapshot, type MessageSnapshot } from './lecture-snapshot';
import { MESSAGES_PARTAGE } from './messages';

globalThis.addEventListener('message', (evenement: Event) => {
  const demande = (evenement as MessageEvent<DemandeSnapshot>).data;
  const envoyer = (message: MessageSnapshot) => globalThis.postMessage(message);
  // The page waits for the end of every read it asked: it always comes, as on a failed fetch.
  traiterDemandeSnapshot((adresse, init) => globalThis.fetch(adresse, init), demande, envoyer).catch(() =>
    envoyer({
      numero: demande.numero,
      type: 'fin',
      reponse: { ok: false, erreur: MESSAGES_PARTAGE.reseauInaccessible },
    }),
  );
});
