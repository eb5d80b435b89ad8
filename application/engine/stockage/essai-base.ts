// A fresh database for each test, opened through the application's own code.
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { ouvrirBase, type BaseKorvex } from './base';

export function ouvrirBaseEssai(): Promise<BaseKorvex> {
  return ouvrirBase({ indexedDB: new IDBFactory(), IDBKeyRange });
}
