// Reads the snapshot off the page's thread and hands its tables back in slices.
import { traiterDemandeSnapshot, type DemandeSnapshot, type MessageSnapshot } from './lecture-snapshot';

globalThis.addEventListener('message', (evenement: Event) => {
  const demande = (evenement as MessageEvent<DemandeSnapshot>).data;
  void traiterDemandeSnapshot(
    (adresse, init) => globalThis.fetch(adresse, init),
    demande,
    (message: MessageSnapshot) => globalThis.postMessage(message),
  );
});
