// Reads the snapshot off the page's thread and hands its tables back in slices.
import { servirDemandes } from '../client-travailleur';
import {
  traiterDemandeSnapshot,
  type DemandeSnapshot,
  type LotSnapshot,
  type ReponseSnapshot,
} from './lecture-snapshot';

servirDemandes<DemandeSnapshot, ReponseSnapshot, LotSnapshot>((demande, envoyer) =>
  traiterDemandeSnapshot((adresse, init) => globalThis.fetch(adresse, init), demande, envoyer),
);
